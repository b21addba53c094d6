#include "platform/terminal/cell_shape.h"

#include <string>

#include "platform/cp437.h"
#include "platform/terminal/narrow_glyphs.h"

namespace velmor {
namespace {

constexpr uint8_t kBlank = ' ';

// The line-drawing characters (ncurses' ACS letters) that stand in where the locale has no
// Unicode.
constexpr char kBoard = 'h', kCheckerboard = 'a', kBlock = '0';
constexpr char kScanLineTop = 'o', kScanLineBottom = 's';

bool Has(const TerminalGlyphs& terminal, char letter) {
    return terminal.lineDrawingLetters.find(letter) != std::string::npos;
}

// A blank that shows the colour as its background. Without bright backgrounds (eight colours)
// the colour's dim half is the nearest.
CellShape BlankIn(int colour, const CellColours& colours, ColourMode mode) {
    if (mode == ColourMode::Eight) colour &= 7;
    return {kBlank, {colours.foreground, static_cast<uint8_t>(colour), colours.blink}};
}

CellShape Background(const CellColours& colours, ColourMode mode) { return BlankIn(colours.background, colours, mode); }
CellShape Foreground(const CellColours& colours, ColourMode mode) { return BlankIn(colours.foreground, colours, mode); }

// A shade where the line-drawing set has the character: its own board where it has one; else
// the light shade (the fill of every edit field) takes the checkerboard, and the darker
// shades a blank in the foreground, so that a scroll bar's thumb stays apart from its track
// (the help's thumbs: dark on light, light on medium).
CellShape ShadeOnLineDrawing(uint8_t ch, const CellColours& colours, const TerminalGlyphs& terminal) {
    switch (ch) {
        case glyph::LightShade:
            if (Has(terminal, kBoard)) return {ch, colours};
            if (Has(terminal, kCheckerboard)) return {glyph::MediumShade, colours};
            return Background(colours, terminal.colours);
        case glyph::MediumShade:
            if (Has(terminal, kCheckerboard) && Has(terminal, kBoard)) return {ch, colours};
            return Foreground(colours, terminal.colours);
        default:
            if (Has(terminal, kBlock)) return {ch, colours};
            return Foreground(colours, terminal.colours);
    }
}

// An upper or lower half block as the scan line at that edge of the cell, in the drawn half's
// colour; a left or right half, which no line-drawing set has, as the whole cell.
CellShape HalfOnLineDrawing(uint8_t ch, const CellColours& colours, const TerminalGlyphs& terminal) {
    char edge = ch == glyph::UpperHalf ? kScanLineTop : ch == glyph::LowerHalf ? kScanLineBottom : 0;
    if (edge != 0 && Has(terminal, edge)) return {ch, colours};
    return Foreground(colours, terminal.colours);
}

}  // namespace

CellShape ShapeOfCell(uint8_t ch, uint8_t attribute, const TerminalGlyphs& terminal) {
    CellColours colours = ColoursOfAttribute(attribute);
    if (ch == glyph::FullBlock) {
        // With eight colours a bright block would lose its brightness as a background: the
        // glyph keeps it where the locale can show it.
        bool keepsColour = terminal.colours != ColourMode::Eight || colours.foreground < 8;
        if (keepsColour || !terminal.unicode) return Foreground(colours, terminal.colours);
        return {ch, colours};
    }
    if (terminal.unicode) return {ch, colours};
    switch (ch) {
        case glyph::LightShade:
        case glyph::MediumShade:
        case glyph::DarkShade: return ShadeOnLineDrawing(ch, colours, terminal);
        case glyph::LowerHalf:
        case glyph::LeftHalf:
        case glyph::RightHalf:
        case glyph::UpperHalf: return HalfOnLineDrawing(ch, colours, terminal);
        default: return {ch, colours};
    }
}

std::string LineDrawingLetters(std::string_view acsc) {
    std::string letters;
    for (size_t i = 0; i < acsc.size(); i += 2) letters += acsc[i];
    return letters;
}

}  // namespace velmor
