// The text page in pixels: the main screen's cells in the console font's glyphs and the VGA's
// colours, the cursor's underline, blinking, and the spans of cells drawn again.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>

#include "app/run_velmor.h"
#include "console_fonts.h"
#include "platform/window/page_pixels.h"
#include "support/headless.h"

namespace velmor {
namespace {

using test::Headless;

// The VGA's colours as the PC showed them, 0xRRGGBB.
constexpr uint32_t kBlack = 0x000000, kBlue = 0x0000AA, kGreen = 0x00AA00, kRed = 0xAA0000, kLightGrey = 0xAAAAAA,
                   kYellow = 0xFFFF55, kWhite = 0xFFFFFF;

const VgaFont& Font() {
    static const VgaFont font = *VgaFont::Read(std::string(VELMOR_BUILD_DATADIR) + "/VGA437.FNT");
    return font;
}

// The glyph straight from the console font and the supplement's source, for comparison.
const font::Glyph& SourceGlyph(uint8_t code) {
    static const font::CodePageFont font = test::TheWindowFont();
    return font.glyphs[code];
}

uint32_t Rgb(uint32_t pixel) { return pixel & 0xFFFFFF; }

// Each pixel of the cell is ink where the console font's glyph is lit, paper elsewhere; the
// ninth column repeats the eighth for 192 to 223 and is paper for the rest.
void ExpectCell(const PagePixels& pixels, int row, int column, uint8_t code, uint32_t ink, uint32_t paper) {
    SCOPED_TRACE("cell " + std::to_string(row) + "," + std::to_string(column));
    const font::Glyph& glyph = SourceGlyph(code);
    bool wide = code >= 192 && code <= 223;
    for (int y = 0; y < kCellHeight; ++y) {
        for (int x = 0; x < kCellWidth; ++x) {
            bool lit = x < 8 ? (glyph[y] >> (7 - x)) & 1 : wide && (glyph[y] & 1);
            uint32_t seen = Rgb(pixels.pixel((column - 1) * kCellWidth + x, (row - 1) * kCellHeight + y));
            ASSERT_EQ(seen, lit ? ink : paper) << "pixel " << x << "," << y;
        }
    }
}

std::optional<std::pair<int, int>> FindCell(const TextPage& page, uint8_t code, int fromRow, int fromColumn,
                                            std::optional<uint8_t> attr = std::nullopt) {
    for (int row = fromRow; row <= kRows; ++row)
        for (int column = fromColumn; column <= kColumns; ++column)
            if (page.ch(row, column) == code && (!attr || page.attr(row, column) == *attr))
                return std::make_pair(row, column);
    return std::nullopt;
}

struct MainScreen {
    Headless<App> h;
    PagePixels pixels{Font()};
    MainScreen() {
        h.app.UserFirstName = "Ann";
        h.app.UserLastName = "Lee";
        h.run([&] { RunVelmor(h.app); });
        pixels.update(h.page(), h.cursor(), {});
    }
};

TEST(WindowPage, MainScreenCellsAreTheFontsGlyphsInTheVgaColours) {
    MainScreen screen;
    const TextPage& page = screen.h.page();
    // The block frame, red on blue: its corner cell is red through and through.
    ASSERT_EQ(page.ch(1, 1), 219);
    ExpectCell(screen.pixels, 1, 1, 219, kRed, kBlue);
    // The menu's frame in yellow on green, its title's letters, and a button's first letter.
    ExpectCell(screen.pixels, 2, 3, page.ch(2, 3), kYellow, kGreen);
    ExpectCell(screen.pixels, 2, 9, page.ch(2, 9), kYellow, kGreen);
    // The name box, yellow on blue, from its top-left corner to its bottom-right one.
    auto topLeft = FindCell(page, 218, 15, 41);
    auto bottomRight = FindCell(page, 217, 15, 41);
    ASSERT_TRUE(topLeft && bottomRight);
    ExpectCell(screen.pixels, topLeft->first, topLeft->second, 218, kYellow, kBlue);
    ExpectCell(screen.pixels, topLeft->first, topLeft->second + 1, 196, kYellow, kBlue);
    ExpectCell(screen.pixels, bottomRight->first, bottomRight->second, 217, kYellow, kBlue);
    ExpectCell(screen.pixels, topLeft->first + 1, topLeft->second + 2, 'A', kYellow, kBlue);
    // A button's shadow below it: a top half block in black on the menu's green.
    auto shadow = FindCell(page, 223, 4, 4, 0x20);
    ASSERT_TRUE(shadow);
    ExpectCell(screen.pixels, shadow->first, shadow->second, 223, kBlack, kGreen);
}

TEST(WindowPage, CursorUnderlinesTheCellsTwoBottomRowsInItsTextColourWhileLit) {
    TextPage page;
    page.ch(5, 7) = 'x';
    page.attr(5, 7) = 0x1F;  // white on blue
    PagePixels pixels(Font());
    pixels.update(page, Cursor{5, 7, true}, {.cursorLit = true});
    for (int y = kCellHeight - 2; y < kCellHeight; ++y)
        for (int x = 0; x < kCellWidth; ++x)
            EXPECT_EQ(Rgb(pixels.pixel(6 * kCellWidth + x, 4 * kCellHeight + y)), kWhite) << x << "," << y;
    EXPECT_EQ(Rgb(pixels.pixel(6 * kCellWidth, 4 * kCellHeight + kCellHeight - 3)), kBlue);
    EXPECT_EQ(pixels.update(page, Cursor{5, 7, true}, {.cursorLit = false}), (std::vector<CellSpan>{{5, 7, 7}}));
    ExpectCell(pixels, 5, 7, 'x', kWhite, kBlue);
    // A hidden cursor draws nothing in either phase.
    EXPECT_EQ(pixels.update(page, Cursor{5, 7, false}, {.cursorLit = true}), std::vector<CellSpan>{});
}

TEST(WindowPage, BlinkingCharactersVanishInTheirDarkPhaseOnTheirBackground) {
    TextPage page;
    page.ch(1, 1) = 'B';
    page.attr(1, 1) = 0x80 | 0x70 | 0x01;  // blinking blue on light grey (the high bit is not a colour)
    PagePixels pixels(Font());
    pixels.update(page, Cursor{25, 80, false}, {.charactersLit = true});
    ExpectCell(pixels, 1, 1, 'B', kBlue, kLightGrey);
    EXPECT_EQ(pixels.update(page, Cursor{25, 80, false}, {.charactersLit = false}), (std::vector<CellSpan>{{1, 1, 1}}));
    ExpectCell(pixels, 1, 1, ' ', kBlue, kLightGrey);
}

TEST(WindowPage, OnlyChangedCellsAreDrawnAgainAsSpansOfARow) {
    TextPage page;
    PagePixels pixels(Font());
    Cursor hidden{1, 1, false};
    auto first = pixels.update(page, hidden, {});
    ASSERT_EQ(first.size(), static_cast<size_t>(kRows));  // the first update draws every row whole
    EXPECT_EQ(first.front(), (CellSpan{1, 1, 80}));
    EXPECT_TRUE(pixels.update(page, hidden, {}).empty());
    page.ch(3, 10) = 'a';
    page.ch(3, 11) = 'b';
    page.attr(3, 13) = 0x20;
    page.ch(20, 80) = 'z';
    EXPECT_EQ(pixels.update(page, hidden, {}), (std::vector<CellSpan>{{3, 10, 11}, {3, 13, 13}, {20, 80, 80}}));
    pixels.invalidate();
    EXPECT_EQ(pixels.update(page, hidden, {}).size(), static_cast<size_t>(kRows));
}

}  // namespace
}  // namespace velmor
