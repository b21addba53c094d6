#pragma once
// How a cell of the text page is best drawn on this terminal. A full block is a blank in its
// colour, so that no font leaves seams between blocks and no locale turns it into '#'. Where
// the locale cannot show Unicode, the terminal's line-drawing set stands in: the shades take
// its boards (the checkerboard nearly every terminal has), and the upper and lower half blocks
// its scan lines at the top and the bottom of the cell, so that a shadow stays a thin edge
// under a button and a border stays a border.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/terminal/dos_colours.h"

namespace velmor {

struct TerminalGlyphs {
    bool unicode = true;  // the locale shows Unicode
    ColourMode colours = ColourMode::Full;
    std::string lineDrawingLetters;  // the ACS letters the terminal has (its acsc)
    bool blinks = false;             // SGR 5 makes text blink (not a bright background)
};

struct CellShape {
    uint8_t ch;  // code page 437, drawn as Unicode or a narrow glyph
    CellColours colours;
    friend bool operator==(const CellShape&, const CellShape&) = default;
};

CellShape ShapeOfCell(uint8_t ch, uint8_t attribute, const TerminalGlyphs& terminal);

// The letters of a terminal's acsc capability that it can draw.
std::string LineDrawingLetters(std::string_view acsc);

}  // namespace velmor
