// The window's font: every code page 437 glyph from the console font (found through its
// Unicode table) or from our supplement, the VGA's ninth column, and the two source formats.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "code_page_font.h"
#include "glyph_supplement.h"
#include "platform/window/vga_font.h"
#include "support/read_file.h"

namespace velmor {
namespace {

using namespace velmor::font;

CodePageFont TheFont() {
    return BuildCodePageFont(ReadConsoleFont(VELMOR_CONSOLE_FONT),
                             ParseSupplement(test::ReadFileBytes(VELMOR_SUPPLEMENT)));
}

bool Blank(const Glyph& glyph) {
    for (uint8_t row : glyph)
        if (row != 0) return false;
    return true;
}

TEST(WindowFont, EveryGlyphIsDrawnAndOnlyTheBlanksAreEmpty) {
    CodePageFont font = TheFont();
    EXPECT_TRUE(font.missing().empty());
    const std::set<int> blanks{0, ' ', 255};
    for (int code = 0; code < 256; ++code) {
        SCOPED_TRACE(code);
        EXPECT_EQ(Blank(font.glyphs[code]), blanks.count(code) == 1);
    }
}

TEST(WindowFont, TheSupplementDrawsExactlyWhatTheConsoleFontLacks) {
    CodePageFont fontAlone = BuildCodePageFont(ReadConsoleFont(VELMOR_CONSOLE_FONT), {});
    std::vector<int> missing = fontAlone.missing();
    std::set<int> lacking(missing.begin(), missing.end());
    std::set<int> supplied;
    for (const auto& [code, glyph] : ParseSupplement(test::ReadFileBytes(VELMOR_SUPPLEMENT))) supplied.insert(code);
    EXPECT_EQ(supplied, lacking);
    // Among them the symbols and the half blocks, which a console needs no glyph for.
    for (int code : {1, 2, 3, 127, 220, 221, 222, 223}) EXPECT_EQ(lacking.count(code), 1u) << code;
    CodePageFont font = TheFont();
    EXPECT_EQ(font.sources['A'], GlyphSource::ConsoleFont);
    EXPECT_EQ(font.sources[220], GlyphSource::Supplement);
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
    EXPECT_EQ(font.glyphs.at(U'A')[0], 0x22);
    EXPECT_EQ(font.glyphs.at(U'B')[0], 0x11);
    EXPECT_EQ(font.glyphs.at(U'─')[0], 0x22);
    EXPECT_EQ(font.glyphs.count(U'C'), 0u);
    EXPECT_THROW(ParseConsoleFont("not a font"), FontError);
    EXPECT_THROW(ParseConsoleFont(TinyPsf2().substr(0, 60)), FontError);
}

}  // namespace
}  // namespace velmor
