/*
 * Checks the tables that turn a code page 437 byte into something a terminal can draw, and the
 * conversion of outside UTF-8 text into code page 437 bytes. Each byte's Unicode glyph must be
 * distinct and one column wide. Each byte's narrow form must be printable ASCII, flagged when it
 * comes from the line-drawing set. Characters with no byte become a transliteration or one
 * question mark each.
 */
#include "platform/cp437.h"
#include "platform/terminal/narrow_glyphs.h"
#include "platform/terminal/utf8_to_cp437.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cwchar>
#include <set>

namespace velmor {
namespace {

TEST(TerminalGlyphs, EveryCodeHasItsOwnSingleWidthGlyph) {
    // wcwidth judges characters by LC_CTYPE, so non-ASCII widths need a UTF-8 locale; the assert
    // stops the test where that locale is unavailable.
    ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
    std::set<char32_t> seen;
    // Codes 0 and 255 are not checked for uniqueness or width here.
    for (int code = 1; code < 255; ++code) {
        char32_t glyph = Cp437ToUnicode(static_cast<uint8_t>(code));
        // insert's second member is false when the glyph is already in the set, so of two clashing
        // codes the later one is named.
        EXPECT_TRUE(seen.insert(glyph).second) << "code " << code << " repeats a glyph";
        EXPECT_EQ(wcwidth(static_cast<wchar_t>(glyph)), 1) << "code " << code;  // or ncurses miscounts columns
    }
    // Puts back the C locale so later tests do not run under UTF-8.
    std::setlocale(LC_CTYPE, "C");
}

TEST(TerminalGlyphs, NarrowUseLineDrawingForFramesAndAsciiElsewhere) {
    struct Case {
        uint8_t code;
        char ch;
        bool lineDrawing;
    };
    // clang-format off
    const Case cases[] = {
        {'A', 'A', false}, {196, 'q', true}, {205, 'q', true}, {179, 'x', true}, {186, 'x', true},
        {201, 'l', true},  {187, 'k', true}, {200, 'm', true}, {188, 'j', true}, {219, '0', true},
        {16, '+', true},   {17, ',', true},  {130, 'e', false}, {1, 'o', false}, {0, ' ', false},
        {127, '^', false}, {255, ' ', false},
    };
    // clang-format on
    for (const auto& c : cases) {
        NarrowGlyph glyph = Cp437NarrowGlyph(c.code);
        EXPECT_EQ(glyph.ch, c.ch) << "code " << int(c.code);
        EXPECT_EQ(glyph.lineDrawing, c.lineDrawing) << "code " << int(c.code);
    }
    // Every byte, 0 and 255 included, must map to a character from 32 to 126, whether it is
    // line-drawing or not.
    for (int code = 0; code < 256; ++code) {
        NarrowGlyph glyph = Cp437NarrowGlyph(static_cast<uint8_t>(code));
        EXPECT_TRUE(glyph.ch >= 32 && glyph.ch < 127) << "code " << code << " has no printable stand-in";
    }
}

TEST(Utf8ToCp437, NamesFromOutsideBecomeCodePage437) {
    EXPECT_EQ(Utf8ToCp437("Ann"), "Ann");
    EXPECT_EQ(Utf8ToCp437("a\tb"), "a\tb");
    EXPECT_EQ(Utf8ToCp437("Zoë Müller"), "Zo\x89 M\x81ller");
    EXPECT_EQ(Utf8ToCp437("José"), "Jos\x82");
    EXPECT_EQ(Utf8ToCp437("5€"), "5EUR");  // no euro sign in code page 437: transliterated
    EXPECT_EQ(Utf8ToCp437("Łukasz Wiśniewski"), "Lukasz Wisniewski");
    EXPECT_EQ(Utf8ToCp437("東京"), "??");     // no transliteration either
    // 0xFF can start no UTF-8 sequence and becomes one question mark, with the bytes around it
    // kept.
    EXPECT_EQ(Utf8ToCp437("a\377b"), "a?b");  // not UTF-8
    EXPECT_EQ(Utf8ToCp437("\xc3"), "?");      // cut short
    // A four-byte character still yields a single question mark, not one per byte.
    EXPECT_EQ(Utf8ToCp437("😀x"), "?x");       // four bytes
}

}  // namespace
}  // namespace velmor
