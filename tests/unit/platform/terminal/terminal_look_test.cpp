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
    // Nearest256 gives one 256-colour index per DOS colour. With the cube numbered 16 + 36r + 6g +
    // b, DOS colour 6 (0xAA5500, as Direct shows) takes the levels 175, 95 and 0, that is r 3, g 1
    // and b 0. That gives 16 + 108 + 6 = 130.
    std::array<int, 16> numbers = ColourNumbers(TerminalPalette::Nearest256);
    for (int dos = 0; dos < 16; ++dos) EXPECT_EQ(numbers[dos], kExpected[dos]) << "DOS colour " << dos;
}

TEST(TerminalPalette, DirectColourIsExactAndTheTerminalsOwnIsAnsiOrder) {
    std::array<int, 16> direct = ColourNumbers(TerminalPalette::Direct);
    EXPECT_EQ(direct[1], 0x0000AA);
    EXPECT_EQ(direct[6], 0xAA5500);
    EXPECT_EQ(direct[15], 0xFFFFFF);
    // Together the two checks demand exactly 8 for black, since its exact value 0 would fall among
    // the palette numbers the message names.
    EXPECT_GE(direct[0], 8) << "numbers 0 to 7 would be the terminal's own palette";
    EXPECT_LE(direct[0], 8);
    std::array<int, 16> own = ColourNumbers(TerminalPalette::Own);
    // The terminal's own palette is reached by converting each DOS colour through AnsiOfDosColour.
    for (int dos = 0; dos < 16; ++dos) EXPECT_EQ(own[dos], AnsiOfDosColour(dos));
    // OwnSet gives cells the same numbers as Own.
    EXPECT_EQ(ColourNumbers(TerminalPalette::OwnSet), own);
}

TEST(TerminalPalette, ChosenByTheUsersWishAndWhatTheTerminalCanShow) {
    struct Case {
        const char* what;
        PaletteMode mode;
        ColourAbilities terminal;
        TerminalPalette palette;
    };
    // The four ability values are the colour count, then, as the descriptions show, 24-bit colour,
    // 24-bit numbers and a settable palette. Terminal mode gives Own whatever the terminal can do.
    // In Vga mode, 24-bit numbers give Direct, and 24-bit colour with a settable palette gives
    // Redefined. Other 256-colour terminals give Nearest256. With 8 or 16 colours the result is
    // OwnSet when the palette is settable and Own when not.
    const Case cases[] = {
        {"24-bit, palette settable", PaletteMode::Vga, {256, true, false, true}, TerminalPalette::Redefined},
        {"24-bit numbers (xterm-direct)", PaletteMode::Vga, {16777216, true, true, false}, TerminalPalette::Direct},
        {"24-bit, palette fixed", PaletteMode::Vga, {256, true, false, false}, TerminalPalette::Nearest256},
        {"256, palette settable, no 24-bit", PaletteMode::Vga, {256, false, false, true}, TerminalPalette::Nearest256},
        {"256", PaletteMode::Vga, {256, false, false, false}, TerminalPalette::Nearest256},
        {"16", PaletteMode::Vga, {16, false, false, false}, TerminalPalette::Own},
        {"8", PaletteMode::Vga, {8, false, false, false}, TerminalPalette::Own},
        {"8, palette settable (the Linux console)", PaletteMode::Vga, {8, false, false, true}, TerminalPalette::OwnSet},
        {"16, palette settable", PaletteMode::Vga, {16, false, false, true}, TerminalPalette::OwnSet},
        {"terminal's own asked for, 8, settable", PaletteMode::Terminal, {8, false, false, true}, TerminalPalette::Own},
        {"terminal's own asked for", PaletteMode::Terminal, {256, true, false, true}, TerminalPalette::Own},
        {"terminal's own asked for, 24-bit",
         PaletteMode::Terminal,
         {16777216, true, true, false},
         TerminalPalette::Own},
    };
    for (const auto& c : cases) EXPECT_EQ(ChoosePalette(c.mode, c.terminal), c.palette) << c.what;
}

TEST(TerminalPalette, SetEntriesComeBackExactFromCursesScale) {
    // The terminal turns curses' 0 to 1000 into 0 to 255 by value * 255 / 1000, rounded down.
    for (const Rgb& colour : kVgaPalette) {
        // Each scaled channel must floor back to its VGA value. For 170 (0xAA) that takes 667,
        // since 667 * 255 / 1000 is 170 while 666 gives 169.
        CursesRgb scaled = CursesScale(colour);
        EXPECT_EQ(scaled.red * 255 / 1000, colour.red);
        EXPECT_EQ(scaled.green * 255 / 1000, colour.green);
        EXPECT_EQ(scaled.blue * 255 / 1000, colour.blue);
        EXPECT_LE(scaled.red, 1000);
    }
    // Redefined cells use the same colour numbers as Nearest256.
    EXPECT_EQ(ColourNumbers(TerminalPalette::Redefined), ColourNumbers(TerminalPalette::Nearest256));
}

// The background goes in the high nibble and the foreground in the low one: Attr(4, 1) is 0x14.
// Bit 7 is the blink bit, so 0xE0 reads as foreground 0, background 6, blinking.
constexpr uint8_t Attr(int fg, int bg) { return static_cast<uint8_t>(bg << 4 | fg); }

// A cell drawn as `ch` in these colours.
constexpr CellShape Shape(uint8_t ch, int fg, int bg, bool blink = false) {
    // The byte to draw, then the foreground, background and blink it is drawn with.
    return {ch, {static_cast<uint8_t>(fg), static_cast<uint8_t>(bg), blink}};
}

const std::string kXtermLetters = LineDrawingLetters("``aaffggiijjkkllmmnnooppqqrrssttuuvvwwxxyyzz{{||}}~~");
// The console's letters add '0', 'h' and '+', ',', '-', '.' to the xterm ones, and the shade cases
// below depend on that difference.
const std::string kLinuxLetters =
    LineDrawingLetters("++,,--..00``aaffgghhiijjkkllmmnnooppqqrrssttuuvvwwxxyyzz{{||}}~~");

TEST(CellShape, BlocksAndShadesInEachLocale) {
    // The five terminals vary Unicode, colour depth and line-drawing letters. cBare has only two
    // line letters, so its half blocks and shades get nothing from the set.
    const TerminalGlyphs utf8{.unicode = true, .colours = ColourMode::Full, .lineDrawingLetters = kXtermLetters};
    const TerminalGlyphs utf8Eight{.unicode = true, .colours = ColourMode::Eight, .lineDrawingLetters = kXtermLetters};
    const TerminalGlyphs cXterm{.unicode = false, .colours = ColourMode::Full, .lineDrawingLetters = kXtermLetters};
    const TerminalGlyphs cLinux{.unicode = false, .colours = ColourMode::Eight, .lineDrawingLetters = kLinuxLetters};
    const TerminalGlyphs cBare{.unicode = false, .colours = ColourMode::Full, .lineDrawingLetters = "qx"};
    struct Case {
        const char* what;
        const TerminalGlyphs& terminal;
        uint8_t ch;
        uint8_t attribute;
        CellShape shape;
    };
    // A solid block is drawn as a blank whose background takes the foreground colour. With 8
    // colours a bright block cannot be done that way: in UTF-8 it keeps its glyph, and in LANG=C
    // it falls to its dim half, 12 becoming 4. Half blocks and shades keep their byte where the
    // set has a glyph for them. Otherwise they become the checkerboard or a blank in one of the
    // cell's colours.
    const Case cases[] = {
        {"full block, UTF-8", utf8, 219, Attr(4, 1), Shape(' ', 4, 4)},
        {"bright full block, 256 colours", utf8, 219, Attr(14, 1), Shape(' ', 14, 14)},
        {"bright full block, 8 colours, UTF-8: the glyph keeps it bright", utf8Eight, 219, Attr(14, 1),
         Shape(219, 14, 1)},
        {"dim full block, 8 colours", utf8Eight, 219, Attr(4, 1), Shape(' ', 4, 4)},
        {"full block, LANG=C", cXterm, 219, Attr(4, 1), Shape(' ', 4, 4)},
        {"bright full block, LANG=C, 8 colours: its dim half", cLinux, 219, Attr(12, 1), Shape(' ', 12, 4)},
        {"upper half block, UTF-8", utf8, 223, Attr(4, 1), Shape(223, 4, 1)},
        // The border's top and a button's shadow below it: a line at the top of the cell.
        {"upper half block, LANG=C: the scan line at the top", cXterm, 223, Attr(4, 1), Shape(223, 4, 1)},
        {"lower half block (a button's shadow), LANG=C: the scan line at the bottom", cXterm, 220, Attr(0, 1),
         Shape(220, 0, 1)},
        {"upper half block, LANG=C, no scan lines: its drawn half", cBare, 223, Attr(4, 1), Shape(' ', 4, 4)},
        {"left half block, LANG=C", cLinux, 221, Attr(2, 1), Shape(' ', 2, 2)},
        {"right half block, LANG=C", cLinux, 222, Attr(2, 1), Shape(' ', 2, 2)},
        {"light shade, UTF-8", utf8, 176, Attr(15, 1), Shape(176, 15, 1)},
        // An edit field's fill keeps its extent: the checkerboard.
        {"light shade, LANG=C, no board in the set: the checkerboard", cXterm, 176, Attr(15, 1), Shape(177, 15, 1)},
        {"medium shade, LANG=C, the checkerboard taken: the foreground", cXterm, 177, Attr(15, 1), Shape(' ', 15, 15)},
        {"dark shade, LANG=C, no block in the set: the foreground", cXterm, 178, Attr(15, 1), Shape(' ', 15, 15)},
        {"light shade, LANG=C, the console's board", cLinux, 176, Attr(15, 1), Shape(176, 15, 1)},
        {"medium shade, LANG=C, the console's checkerboard", cLinux, 177, Attr(15, 1), Shape(177, 15, 1)},
        {"dark shade, LANG=C, the console's block", cLinux, 178, Attr(15, 1), Shape(178, 15, 1)},
        {"light shade, LANG=C, no board at all: the background", cBare, 176, Attr(15, 1), Shape(' ', 15, 1)},
        {"a letter", cXterm, 'A', Attr(14, 1), Shape('A', 14, 1)},
        {"a frame", cXterm, 205, Attr(14, 1), Shape(205, 14, 1)},
        {"bit 7: blinking on the dim background", utf8, 'A', 0xE0, Shape('A', 0, 6, true)},
        {"bit 7 on a full block: a blank in its colour", utf8, 219, 0x8E, Shape(' ', 14, 14, true)},
    };
    // ShapeOfCell gets the byte, the attribute and the terminal, and the whole shape (byte,
    // colours and blink) must match.
    for (const auto& c : cases) EXPECT_EQ(ShapeOfCell(c.ch, c.attribute, c.terminal), c.shape) << c.what;
}

// The shades that share a screen stay apart: the help's scroll bars put a dark thumb on a light
// track and a light thumb on a medium one. Where the line-drawing set has only the
// checkerboard, the light shade (every edit field's fill) takes it, and the medium and the
// dark shade, which never meet, become the same solid foreground.
TEST(CellShape, ShadesThatShareAScreenStayApartInEveryLocale) {
    // These run from full Unicode down to no line-drawing letters at all.
    const TerminalGlyphs terminals[] = {
        {.unicode = true, .colours = ColourMode::Full, .lineDrawingLetters = ""},
        {.unicode = false, .colours = ColourMode::Full, .lineDrawingLetters = "a"},
        {.unicode = false, .colours = ColourMode::Eight, .lineDrawingLetters = "0ah"},
        {.unicode = false, .colours = ColourMode::Full, .lineDrawingLetters = ""},
    };
    for (const auto& terminal : terminals) {
        // The trace names the failing terminal by its letters; the two terminals with no letters
        // print alike.
        SCOPED_TRACE(terminal.lineDrawingLetters);
        CellShape light = ShapeOfCell(176, Attr(15, 1), terminal);
        CellShape medium = ShapeOfCell(177, Attr(15, 1), terminal);
        CellShape dark = ShapeOfCell(178, Attr(15, 1), terminal);
        // Medium and dark are not compared with each other, since with only the checkerboard they
        // both become the solid foreground.
        EXPECT_NE(light, medium);
        EXPECT_NE(light, dark);
    }
}

TEST(CellShape, AFieldsFillStaysVisibleWhereTheSetHasACheckerboard) {
    for (const std::string& letters : {kXtermLetters, kLinuxLetters, std::string("a")}) {
        SCOPED_TRACE(letters);
        const TerminalGlyphs terminal{.unicode = false, .colours = ColourMode::Full, .lineDrawingLetters = letters};
        // A light shade drawn as a blank in the background would hide an edit field's extent, so
        // every set with a checkerboard must yield something else.
        EXPECT_NE(ShapeOfCell(176, Attr(15, 1), terminal), Shape(' ', 15, 1));
    }
}

TEST(NarrowGlyphs, StandInsWhereTheLineDrawingSetLacksOne) {
    // The two-argument form consults the given letters: 254 turns into the line-drawing '0' only
    // where '0' is among them, and into a plain 'o' otherwise.
    EXPECT_EQ(Cp437NarrowGlyph(254, "a").ch, 'o');
    EXPECT_FALSE(Cp437NarrowGlyph(254, "a").lineDrawing);
    EXPECT_EQ(Cp437NarrowGlyph(254, "0").ch, '0');
    EXPECT_TRUE(Cp437NarrowGlyph(254, "0").lineDrawing);
    // With the same letters, 241 gets '+' from plain ASCII while 205 gets its line-drawing 'q'.
    EXPECT_EQ(Cp437NarrowGlyph(241, "q").ch, '+');
    EXPECT_EQ(Cp437NarrowGlyph(205, "q").ch, 'q');
}

}  // namespace
}  // namespace velmor
