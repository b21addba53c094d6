#include "platform/terminal/cp437.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cwchar>
#include <set>

namespace velmor {
namespace {

TEST(Cp437, ShowsThePcGlyphs) {
    struct Case {
        uint8_t code;
        char32_t glyph;
    };
    const Case cases[] = {
        {0, U' '},   {1, U'☺'},   {7, U'•'},   {13, U'♪'},  {16, U'►'},  {24, U'↑'},  {25, U'↓'},
        {26, U'→'},  {27, U'←'},  {30, U'▲'},  {31, U'▼'},  {32, U' '},  {65, U'A'},  {126, U'~'},
        {127, U'⌂'}, {128, U'Ç'}, {130, U'é'}, {156, U'£'}, {176, U'░'}, {179, U'│'}, {186, U'║'},
        {196, U'─'}, {201, U'╔'}, {205, U'═'}, {218, U'┌'}, {219, U'█'}, {220, U'▄'}, {223, U'▀'},
        {224, U'α'}, {227, U'π'}, {250, U'·'}, {254, U'■'}, {255, U'\u00A0'},
    };
    for (const auto& c : cases) EXPECT_EQ(Cp437ToUnicode(c.code), c.glyph) << "code " << int(c.code);
}

TEST(Cp437, EveryCodeHasItsOwnSingleWidthGlyph) {
    // wcwidth judges width by the LC_CTYPE locale, so a UTF-8 locale is needed for it to measure
    // these glyphs.
    ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
    std::set<char32_t> seen;
    // The loop starts at 1 because code 0 shows a blank, the same glyph as code 32, and would
    // count as a repeat.
    for (int code = 1; code < 256; ++code) {
        char32_t glyph = Cp437ToUnicode(static_cast<uint8_t>(code));
        EXPECT_TRUE(seen.insert(glyph).second) << "code " << code << " repeats a glyph";
        EXPECT_EQ(wcwidth(static_cast<wchar_t>(glyph)), 1) << "code " << code;
    }
    // Puts the locale back so later tests do not run under UTF-8.
    std::setlocale(LC_CTYPE, "C");
}

TEST(Cp437, UnicodeMapsBackToEveryCode) {
    // The round trip starts at 32; code 0 shares its blank with 32, so the way back gives 32.
    for (int code = 32; code < 256; ++code)
        EXPECT_EQ(UnicodeToCp437(Cp437ToUnicode(static_cast<uint8_t>(code))), code) << "code " << code;
    EXPECT_EQ(UnicodeToCp437(U'€'), std::nullopt);
    // A tab maps back to its own control code, 9, even though code 9 shows a glyph of its own.
    EXPECT_EQ(UnicodeToCp437(U'\t'), 9);
}

TEST(Cp437, NarrowGlyphsUseLineDrawingForFramesAndAsciiElsewhere) {
    struct Case {
        uint8_t code;
        char ch;
        bool lineDrawing;
    };
    const Case cases[] = {
        {'A', 'A', false}, {196, 'q', true}, {205, 'q', true}, {179, 'x', true}, {186, 'x', true},
        {201, 'l', true},  {187, 'k', true}, {200, 'm', true}, {188, 'j', true}, {219, '0', true},
        {16, '+', true},   {17, ',', true},  {130, 'e', false}, {1, 'o', false}, {0, ' ', false},
        {127, '^', false}, {255, ' ', false},
    };
    for (const auto& c : cases) {
        NarrowGlyph glyph = Cp437NarrowGlyph(c.code);
        EXPECT_EQ(glyph.ch, c.ch) << "code " << int(c.code);
        EXPECT_EQ(glyph.lineDrawing, c.lineDrawing) << "code " << int(c.code);
    }
    for (int code = 0; code < 256; ++code) {
        NarrowGlyph glyph = Cp437NarrowGlyph(static_cast<uint8_t>(code));
        EXPECT_TRUE(glyph.ch >= 32 && glyph.ch < 127) << "code " << code << " has no printable stand-in";
    }
}

TEST(Cp437, Utf8TextBecomesCodePage437) {
    EXPECT_EQ(Utf8ToCp437("Ann"), "Ann");
    EXPECT_EQ(Utf8ToCp437("Zoë Müller"), "Zo\x89 M\x81ller");
    EXPECT_EQ(Utf8ToCp437("José"), "Jos\x82");
    EXPECT_EQ(Utf8ToCp437("5€"), "5?");             // no euro sign in code page 437
    // Each character that cannot be converted becomes a single '?', whether it is invalid, cut
    // short or four bytes long.
    EXPECT_EQ(Utf8ToCp437("a\xff" "b"), "a?b");     // not UTF-8
    EXPECT_EQ(Utf8ToCp437("\xc3"), "?");            // cut short
    EXPECT_EQ(Utf8ToCp437("😀x"), "?x");            // four bytes
}

}  // namespace
}  // namespace velmor
