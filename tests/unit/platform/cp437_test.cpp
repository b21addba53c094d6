// Code page 437 glyphs: the bytes the program draws with, and back from the picture sources.
#include <gtest/gtest.h>

#include "platform/cp437.h"

namespace velmor {
namespace {

TEST(Cp437, GlyphsOfTheBytesTheProgramDrawsWith) {
    struct Case {
        uint8_t code;
        char32_t glyph;
    };
    for (auto [code, glyph] :
         {Case{16, U'►'}, {17, U'◄'},  {24, U'↑'},  {25, U'↓'},  {30, U'▲'},  {31, U'▼'},  {'A', U'A'},
          {127, U'⌂'},    {173, U'¡'}, {176, U'░'}, {178, U'▓'}, {179, U'│'}, {196, U'─'}, {205, U'═'},
          {219, U'█'},    {220, U'▄'}, {223, U'▀'}, {245, U'⌡'}, {0, U' '},   {255, U' '}})
        EXPECT_EQ(Cp437ToUnicode(code), glyph) << int(code);
}

TEST(Cp437, EveryVisibleGlyphMapsBackToItsByte) {
    for (int code = 1; code < 255; ++code)
        EXPECT_EQ(UnicodeToCp437(Cp437ToUnicode(static_cast<uint8_t>(code))), code) << code;
    EXPECT_EQ(UnicodeToCp437(U'€'), std::nullopt);
    EXPECT_EQ(Utf8(U'═'), "\xE2\x95\x90");
    EXPECT_EQ(Utf8(U'é'), "\xC3\xA9");
}

TEST(Cp437, TextInUtf8ShowsEveryByteAsItsGlyph) {
    EXPECT_EQ(Cp437ToUtf8("Caf\x82 \xC9\xCD\xBB"), "Café ╔═╗");
    EXPECT_EQ(Cp437ToUtf8(std::string("\x10\n\0\xFF", 4)), "►◙  ");
    EXPECT_EQ(Cp437ToUtf8(""), "");
}

}  // namespace
}  // namespace velmor
