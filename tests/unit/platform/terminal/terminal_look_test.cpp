// The PC's colours on each kind of terminal, and how blocks and shades are drawn in each locale.
#include <gtest/gtest.h>

#include "platform/terminal/cell_shape.h"
#include "platform/terminal/dos_colours.h"
#include "platform/terminal/narrow_glyphs.h"
#include "platform/terminal/terminal_palette.h"

namespace velmor {
namespace {

TEST(TerminalPalette, TheNearestOfThe256ColoursToEachVgaColour) {
    // The cube's levels are 0, 95, 135, 175, 215, 255; the grey ramp 8, 18 ... 238.
    constexpr int kExpected[16] = {16, 19, 34, 37, 124, 127, 130, 248, 240, 63, 83, 87, 203, 207, 227, 231};
    std::array<int, 16> numbers = ColourNumbers(TerminalPalette::Nearest256);
    for (int dos = 0; dos < 16; ++dos) EXPECT_EQ(numbers[dos], kExpected[dos]) << "DOS colour " << dos;
}

TEST(TerminalPalette, DirectColourIsExactAndTheTerminalsOwnIsAnsiOrder) {
    std::array<int, 16> direct = ColourNumbers(TerminalPalette::Direct);
    EXPECT_EQ(direct[1], 0x0000AA);
    EXPECT_EQ(direct[6], 0xAA5500);
    EXPECT_EQ(direct[15], 0xFFFFFF);
    EXPECT_GE(direct[0], 8) << "numbers 0 to 7 would be the terminal's own palette";
    EXPECT_LE(direct[0], 8);
    std::array<int, 16> own = ColourNumbers(TerminalPalette::Own);
    for (int dos = 0; dos < 16; ++dos) EXPECT_EQ(own[dos], AnsiOfDosColour(dos));
}

TEST(TerminalPalette, ChosenByTheUsersWishAndWhatTheTerminalCanShow) {
    struct Case {
        const char* what;
        PaletteMode mode;
        ColourAbilities terminal;
        TerminalPalette palette;
    };
    const Case cases[] = {
        {"24-bit, palette settable", PaletteMode::Vga, {256, true, false, true}, TerminalPalette::Redefined},
        {"24-bit numbers (xterm-direct)", PaletteMode::Vga, {16777216, true, true, false}, TerminalPalette::Direct},
        {"24-bit, palette fixed", PaletteMode::Vga, {256, true, false, false}, TerminalPalette::Nearest256},
        {"256, palette settable, no 24-bit", PaletteMode::Vga, {256, false, false, true}, TerminalPalette::Nearest256},
        {"256", PaletteMode::Vga, {256, false, false, false}, TerminalPalette::Nearest256},
        {"16", PaletteMode::Vga, {16, false, false, false}, TerminalPalette::Own},
        {"8", PaletteMode::Vga, {8, false, false, false}, TerminalPalette::Own},
        {"terminal's own asked for", PaletteMode::Terminal, {256, true, false, true}, TerminalPalette::Own},
        {"terminal's own asked for, 24-bit", PaletteMode::Terminal, {16777216, true, true, false}, TerminalPalette::Own},
    };
    for (const auto& c : cases) EXPECT_EQ(ChoosePalette(c.mode, c.terminal), c.palette) << c.what;
}

TEST(TerminalPalette, SetEntriesComeBackExactFromCursesScale) {
    // The terminal turns curses' 0 to 1000 into 0 to 255 by value * 255 / 1000, rounded down.
    for (const Rgb& colour : kVgaPalette) {
        CursesRgb scaled = CursesScale(colour);
        EXPECT_EQ(scaled.red * 255 / 1000, colour.red);
        EXPECT_EQ(scaled.green * 255 / 1000, colour.green);
        EXPECT_EQ(scaled.blue * 255 / 1000, colour.blue);
        EXPECT_LE(scaled.red, 1000);
    }
    EXPECT_EQ(ColourNumbers(TerminalPalette::Redefined), ColourNumbers(TerminalPalette::Nearest256));
}

constexpr uint8_t Attr(int fg, int bg) { return static_cast<uint8_t>(bg << 4 | fg); }

TEST(CellShape, BlocksAndShadesInEachLocale) {
    const std::string xtermLetters = LineDrawingLetters("``aaffggiijjkkllmmnnooppqqrrssttuuvvwwxxyyzz{{||}}~~");
    const std::string linuxLetters = LineDrawingLetters("++,,--..00``aaffgghhiijjkkllmmnnooppqqrrssttuuvvwwxxyyzz{{||}}~~");
    const TerminalGlyphs utf8{.unicode = true, .colours = ColourMode::Full, .lineDrawingLetters = xtermLetters};
    const TerminalGlyphs utf8Eight{.unicode = true, .colours = ColourMode::Eight, .lineDrawingLetters = xtermLetters};
    const TerminalGlyphs cXterm{.unicode = false, .colours = ColourMode::Full, .lineDrawingLetters = xtermLetters};
    const TerminalGlyphs cLinux{.unicode = false, .colours = ColourMode::Eight, .lineDrawingLetters = linuxLetters};
    struct Case {
        const char* what;
        const TerminalGlyphs& terminal;
        uint8_t ch;
        uint8_t attribute;
        CellShape shape;
    };
    const Case cases[] = {
        {"full block, UTF-8", utf8, 219, Attr(4, 1), {' ', Attr(4, 4)}},
        {"bright full block, 256 colours", utf8, 219, Attr(14, 1), {' ', Attr(14, 14)}},
        {"bright full block, 8 colours, UTF-8: the glyph keeps it bright", utf8Eight, 219, Attr(14, 1), {219, Attr(14, 1)}},
        {"dim full block, 8 colours", utf8Eight, 219, Attr(4, 1), {' ', Attr(4, 4)}},
        {"full block, LANG=C", cXterm, 219, Attr(4, 1), {' ', Attr(4, 4)}},
        {"bright full block, LANG=C, 8 colours: its dim half", cLinux, 219, Attr(12, 1), {' ', Attr(12, 4)}},
        {"upper half block, UTF-8", utf8, 223, Attr(4, 1), {223, Attr(4, 1)}},
        {"upper half block, LANG=C: its drawn half", cXterm, 223, Attr(4, 1), {' ', Attr(4, 4)}},
        {"lower half block (a button's shadow), LANG=C", cXterm, 220, Attr(0, 1), {' ', Attr(0, 0)}},
        {"left half block, LANG=C", cLinux, 221, Attr(2, 1), {' ', Attr(2, 2)}},
        {"right half block, LANG=C", cLinux, 222, Attr(2, 1), {' ', Attr(2, 2)}},
        {"light shade, UTF-8", utf8, 176, Attr(15, 1), {176, Attr(15, 1)}},
        {"light shade, LANG=C, no board in the set: the background", cXterm, 176, Attr(15, 1), {' ', Attr(15, 1)}},
        {"medium shade, LANG=C: the checkerboard", cXterm, 177, Attr(15, 1), {177, Attr(15, 1)}},
        {"dark shade, LANG=C, no block in the set: the foreground", cXterm, 178, Attr(15, 1), {' ', Attr(15, 15)}},
        {"light shade, LANG=C, the console's board", cLinux, 176, Attr(15, 1), {176, Attr(15, 1)}},
        {"dark shade, LANG=C, the console's block", cLinux, 178, Attr(15, 1), {178, Attr(15, 1)}},
        {"a letter", cXterm, 'A', Attr(14, 1), {'A', Attr(14, 1)}},
        {"a frame", cXterm, 205, Attr(14, 1), {205, Attr(14, 1)}},
    };
    for (const auto& c : cases) EXPECT_EQ(ShapeOfCell(c.ch, c.attribute, c.terminal), c.shape) << c.what;
}

TEST(CellShape, TheThreeShadesStayApartInEveryLocale) {
    const TerminalGlyphs terminals[] = {
        {.unicode = true, .colours = ColourMode::Full, .lineDrawingLetters = ""},
        {.unicode = false, .colours = ColourMode::Full, .lineDrawingLetters = "a"},
        {.unicode = false, .colours = ColourMode::Eight, .lineDrawingLetters = "0ah"},
    };
    for (const auto& terminal : terminals) {
        CellShape light = ShapeOfCell(176, Attr(15, 1), terminal);
        CellShape medium = ShapeOfCell(177, Attr(15, 1), terminal);
        CellShape dark = ShapeOfCell(178, Attr(15, 1), terminal);
        EXPECT_NE(light, medium);
        EXPECT_NE(medium, dark);
        EXPECT_NE(light, dark);
    }
}

TEST(NarrowGlyphs, StandInsWhereTheLineDrawingSetLacksOne) {
    EXPECT_EQ(Cp437NarrowGlyph(254, "a").ch, 'o');
    EXPECT_FALSE(Cp437NarrowGlyph(254, "a").lineDrawing);
    EXPECT_EQ(Cp437NarrowGlyph(254, "0").ch, '0');
    EXPECT_TRUE(Cp437NarrowGlyph(254, "0").lineDrawing);
    EXPECT_EQ(Cp437NarrowGlyph(241, "q").ch, '+');
    EXPECT_EQ(Cp437NarrowGlyph(205, "q").ch, 'q');
}

}  // namespace
}  // namespace velmor
