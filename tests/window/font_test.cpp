// The window's font: every code page 437 glyph from the console fonts (found through their
// Unicode tables) or from our supplement, the VGA's ninth column, and the two source formats.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "console_fonts.h"
#include "platform/window/vga_font.h"
#include "support/read_file.h"

namespace velmor {
namespace {

using namespace velmor::font;
using test::TheConsoleFonts;
using test::TheSupplement;

CodePageFont TheFont() { return test::TheWindowFont(); }

const std::set<int> kBlanks{0, ' ', 255};

bool Blank(const Glyph& glyph) {
    for (uint8_t row : glyph)
        if (row != 0) return false;
    return true;
}

TEST(WindowFont, EveryGlyphIsDrawnAndOnlyTheBlanksAreEmpty) {
    CodePageFont font = TheFont();
    EXPECT_TRUE(font.missing().empty());
    for (int code = 0; code < 256; ++code) {
        SCOPED_TRACE(code);
        EXPECT_EQ(Blank(font.glyphs[code]), kBlanks.count(code) == 1);
    }
}

// Each code is its own character: a double line drawn as a single one, or ▲ as ↑, would show
// two codes alike. Only the blanks share their (empty) glyph.
TEST(WindowFont, NoTwoCodesOfTheBuiltFontShareAGlyphButTheBlanks) {
    std::string bytes = test::ReadFileBytes(std::string(VELMOR_BUILD_DATADIR) + "/VGA437.FNT");
    ASSERT_EQ(bytes.size(), 256u * kGlyphRows);
    std::map<std::string, int> firstCodeOf;
    for (int code = 0; code < 256; ++code) {
        if (kBlanks.count(code)) continue;
        std::string glyph = bytes.substr(static_cast<size_t>(code) * kGlyphRows, kGlyphRows);
        auto [first, added] = firstCodeOf.emplace(glyph, code);
        EXPECT_TRUE(added) << "codes " << first->second << " and " << code << " have the same glyph";
    }
}

TEST(WindowFont, EachCodeComesFromTheFirstFontDrawnForItAndTheSupplementOnlyForTheRest) {
    CodePageFont fontsAlone = BuildCodePageFont(TheConsoleFonts(), {});
    std::vector<int> missing = fontsAlone.missing();
    std::set<int> lacking(missing.begin(), missing.end());
    std::set<int> supplied;
    for (const auto& [code, glyph] : TheSupplement()) supplied.insert(code);
    EXPECT_EQ(supplied, lacking);
    CodePageFont font = TheFont();
    struct Case {
        int code;
        GlyphSource source;
        int fontIndex;
    };
    // clang-format off
    for (const Case& c : {Case{'A', GlyphSource::ConsoleFont, 0},  // the first font's
                          Case{205, GlyphSource::ConsoleFont, 0},  // ═, its own double line
                          Case{30,  GlyphSource::ConsoleFont, 0},  // ▲, not ↑
                          Case{134, GlyphSource::ConsoleFont, 1},  // å, which only the second font has
                          Case{16,  GlyphSource::Supplement, -1}}) {  // ►, which neither has
        // clang-format on
        SCOPED_TRACE(c.code);
        EXPECT_EQ(font.sources[c.code], c.source);
        EXPECT_EQ(font.fontIndex[c.code], c.fontIndex);
    }
}

TEST(WindowFont, TheBuiltFontFileHoldsTheseGlyphs) {
    EXPECT_EQ(test::ReadFileBytes(std::string(VELMOR_BUILD_DATADIR) + "/VGA437.FNT"), TheFont().bytes());
}

TEST(WindowFont, LineAndBlockCharactersRepeatTheirEighthColumnOthersGetABlankNinth) {
    for (int code = 0; code < 256; ++code) {
        SCOPED_TRACE(code);
        bool wide = code >= 192 && code <= 223;
        EXPECT_EQ(NinePixelRow(static_cast<uint8_t>(code), 0b1000'0001), wide ? 0b1'0000'0011 : 0b1'0000'0010);
        EXPECT_EQ(NinePixelRow(static_cast<uint8_t>(code), 0b0111'1110), 0b0'1111'1100);
    }
}

TEST(WindowFont, HorizontalLinesJoinAcrossCells) {
    auto font = VgaFont::Read(std::string(VELMOR_BUILD_DATADIR) + "/VGA437.FNT");
    ASSERT_TRUE(font);
    for (int code : {196, 205, 219, 220, 223}) {  // ─ ═ █ ▄ ▀
        SCOPED_TRACE(code);
        int fullRows = 0;
        for (int row = 0; row < kCellHeight; ++row) {
            uint16_t bits = font->cellRow(static_cast<uint8_t>(code), row);
            EXPECT_TRUE(bits == 0 || bits == 0x1FF) << "row " << row;
            fullRows += bits == 0x1FF;
        }
        EXPECT_GT(fullRows, 0);
    }
}

TEST(WindowFont, SupplementSourceErrorsNameTheLine) {
    struct Case {
        const char* what;
        std::string text;
        std::string message;
    };
    std::string sixteenRows;
    for (int i = 0; i < 16; ++i) sixteenRows += "........\n";
    for (const auto& c : {
             Case{"not a glyph line", "glyf 1\n", "line 1"},
             Case{"byte out of range", "glyph 256\n" + sixteenRows, "byte from 0 to 255"},
             Case{"short row", "glyph 1\n.......\n", "line 2: a glyph row has eight pixels"},
             Case{"bad pixel", "glyph 1\n...x....\n", "'#' or '.'"},
             Case{"too few rows", "glyph 1\n........\n", "sixteen rows"},
             Case{"drawn twice", "glyph 1\n" + sixteenRows + "glyph 1\n" + sixteenRows, "drawn twice"},
         }) {
        SCOPED_TRACE(c.what);
        try {
            ParseSupplement(c.text);
            ADD_FAILURE() << "accepted";
        } catch (const FontError& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
    std::string drawn = "#......#\n" + sixteenRows.substr(9);
    auto glyphs = ParseSupplement("# a comment\n\nglyph 7 x\n" + drawn);
    ASSERT_EQ(glyphs.count(7), 1u);
    EXPECT_EQ(glyphs.at(7)[0], 0x81);
    EXPECT_EQ(glyphs.at(7)[1], 0x00);
}

// A PSF2 font of two glyphs whose Unicode table lists them out of order, with a sequence.
std::string TinyPsf2() {
    auto word = [](uint32_t value) {
        std::string out;
        for (int i = 0; i < 4; ++i) out += static_cast<char>(value >> (8 * i) & 0xFF);
        return out;
    };
    std::string bytes = "\x72\xB5\x4A\x86";
    bytes += word(0) + word(32) + word(1) + word(2) + word(16) + word(16) + word(8);
    bytes += std::string(16, '\x11') + std::string(16, '\x22');
    bytes += "B\xFF";                           // glyph 0 shows B
    bytes += "\342\224\200A\376C\314\201\377";  // glyph 1 shows ─ and A; C + accent is a sequence
    return bytes;
}

TEST(WindowFont, ConsoleFontGlyphsAreFoundByTheirCharacter) {
    ConsoleFont font = ParseConsoleFont(TinyPsf2());
    ASSERT_EQ(font.glyphs.count(U'A'), 1u);
    EXPECT_EQ(font.glyphs.at(U'A').glyph[0], 0x22);
    EXPECT_EQ(font.glyphs.at(U'B').glyph[0], 0x11);
    EXPECT_EQ(font.glyphs.at(U'─').glyph[0], 0x22);
    // Glyph 1 was drawn for ─, the first character it lists; for A it only stands in.
    EXPECT_TRUE(font.glyphs.at(U'─').drawnForIt);
    EXPECT_TRUE(font.glyphs.at(U'B').drawnForIt);
    EXPECT_FALSE(font.glyphs.at(U'A').drawnForIt);
    EXPECT_EQ(font.glyphs.count(U'C'), 0u);
    EXPECT_THROW(ParseConsoleFont("not a font"), FontError);
    EXPECT_THROW(ParseConsoleFont(TinyPsf2().substr(0, 60)), FontError);
}

}  // namespace
}  // namespace velmor

namespace velmor {
namespace {

// A font whose glyph for ─ also stands in for ═, as Uni2-VGA16's does.
ConsoleFont FontWithStandIn() {
    ConsoleFont font;
    font.glyphs[U'─'] = {Glyph{0x01}, true};
    font.glyphs[U'═'] = {Glyph{0x01}, false};
    return font;
}

TEST(WindowFont, AStandInGlyphIsNeverTakenForTheCharacter) {
    ConsoleFont withDouble;
    withDouble.glyphs[U'═'] = {Glyph{0x02}, true};
    CodePageFont both = BuildCodePageFont({FontWithStandIn(), withDouble}, {});
    EXPECT_EQ(both.glyphs[196][0], 0x01);  // ─ from the first font
    EXPECT_EQ(both.glyphs[205][0], 0x02);  // ═ from the second, which was drawn for it
    EXPECT_EQ(both.fontIndex[205], 1);
    CodePageFont alone = BuildCodePageFont({FontWithStandIn()}, {{205, Glyph{0x03}}});
    EXPECT_EQ(alone.glyphs[205][0], 0x03);  // the supplement, not the stand-in
    EXPECT_EQ(alone.sources[205], GlyphSource::Supplement);
    EXPECT_EQ(BuildCodePageFont({FontWithStandIn()}, {}).sources[205], GlyphSource::Missing);
}

}  // namespace
}  // namespace velmor
