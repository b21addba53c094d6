#pragma once
// How a cell of the text page is best drawn on this terminal. A full block is a blank in its
// colour, so that no font leaves seams between blocks and no locale turns it into '#'. Where
// the locale cannot show Unicode, half blocks become a blank in the colour the eye reads, and
// the three shades use the terminal's line-drawing set where it has them and a coloured blank
// where it does not, so that they stay told apart.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/terminal/dos_colours.h"

namespace velmor {

struct TerminalGlyphs {
    bool unicode = true;  // the locale shows Unicode
    ColourMode colours = ColourMode::Full;
    std::string lineDrawingLetters;  // the ACS letters the terminal has (its acsc)
};

struct CellShape {
    uint8_t ch;  // code page 437, drawn as Unicode or a narrow glyph
    uint8_t attribute;
    friend bool operator==(const CellShape&, const CellShape&) = default;
};

CellShape ShapeOfCell(uint8_t ch, uint8_t attribute, const TerminalGlyphs& terminal);

// The letters of a terminal's acsc capability that it can draw.
std::string LineDrawingLetters(std::string_view acsc);

}  // namespace velmor
