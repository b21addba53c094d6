// Code page 437 glyphs: the bytes the program draws with, and back from the picture sources.
#include <gtest/gtest.h>

#include "platform/cp437.h"

namespace velmor {
namespace {

// Samples the bytes the program draws with. The control range 16 to 31 and byte 127 come out as
// pictures rather than acting as controls, and both 0 and 255 come out as a space.
TEST(Cp437, GlyphsOfTheBytesTheProgramDrawsWith) {
    struct Case {
        uint8_t code;
        char32_t glyph;
    };
    // Each Case is copied out of the initializer list by the structured binding. The message
    // streams int(code) because a uint8_t would print as a character, not as the failing byte's
    // number.
    for (auto [code, glyph] :
         {Case{16, U'►'}, {17, U'◄'},  {24, U'↑'},  {25, U'↓'},  {30, U'▲'},  {31, U'▼'},  {'A', U'A'},
          {127, U'⌂'},    {173, U'¡'}, {176, U'░'}, {178, U'▓'}, {179, U'│'}, {196, U'─'}, {205, U'═'},
          {219, U'█'},    {220, U'▄'}, {223, U'▀'}, {245, U'⌡'}, {0, U' '},   {255, U' '}})
        EXPECT_EQ(Cp437ToUnicode(code), glyph) << int(code);
}

TEST(Cp437, EveryVisibleGlyphMapsBackToItsByte) {
    // The loop runs from 1 to 254 only: 0 and 255 both map to a space, so neither can map back to
    // one byte of its own.
    for (int code = 1; code < 255; ++code)
        EXPECT_EQ(UnicodeToCp437(Cp437ToUnicode(static_cast<uint8_t>(code))), code) << code;
    // A character outside the table gives nullopt, not a substitute byte.
    EXPECT_EQ(UnicodeToCp437(U'€'), std::nullopt);
    // Utf8 encodes one code point: a box-drawing character takes three bytes and a Latin-1 letter
    // two.
    EXPECT_EQ(Utf8(U'═'), "\xE2\x95\x90");
    EXPECT_EQ(Utf8(U'é'), "\xC3\xA9");
}

TEST(Cp437, TextInUtf8ShowsEveryByteAsItsGlyph) {
    EXPECT_EQ(Cp437ToUtf8("Caf\x82 \xC9\xCD\xBB"), "Café ╔═╗");
    // The length constructor keeps the embedded NUL, which the C-string overload would stop at.
    // The NUL and 0xFF each become a space and the line feed its glyph, so no byte acts as a
    // control.
    EXPECT_EQ(Cp437ToUtf8(std::string("\x10\n\0\xFF", 4)), "►◙  ");
    EXPECT_EQ(Cp437ToUtf8(""), "");
}

TEST(Cp437, EachGlyphNameShowsWhatItSays) {
    struct Case {
        uint8_t code;
        char32_t shown;
    };
    namespace g = glyph;
    // clang-format off
    const Case cases[] = {
        {g::PointerRight, U'►'}, {g::PointerLeft, U'◄'}, {g::ArrowUp, U'↑'}, {g::ArrowDown, U'↓'},
        {g::ArrowRight, U'→'}, {g::ArrowLeft, U'←'}, {g::TriangleUp, U'▲'}, {g::TriangleDown, U'▼'},
        {g::LightShade, U'░'}, {g::MediumShade, U'▒'}, {g::DarkShade, U'▓'}, {g::FullBlock, U'█'},
        {g::LowerHalf, U'▄'}, {g::LeftHalf, U'▌'}, {g::RightHalf, U'▐'}, {g::UpperHalf, U'▀'},
        {g::Horizontal, U'─'}, {g::Vertical, U'│'}, {g::TopLeft, U'┌'}, {g::TopRight, U'┐'},
        {g::BottomLeft, U'└'}, {g::BottomRight, U'┘'}, {g::LeftTee, U'├'}, {g::RightTee, U'┤'},
        {g::DoubleHorizontal, U'═'}, {g::DoubleVertical, U'║'}, {g::DoubleTopLeft, U'╔'},
        {g::DoubleTopRight, U'╗'}, {g::DoubleBottomLeft, U'╚'}, {g::DoubleBottomRight, U'╝'},
        {g::DoubleHorizontalTopLeft, U'╒'}, {g::DoubleHorizontalTopRight, U'╕'},
        {g::DoubleHorizontalBottomLeft, U'╘'}, {g::DoubleHorizontalBottomRight, U'╛'},
        {g::DoubleHorizontalLeftTee, U'╞'}, {g::DoubleHorizontalRightTee, U'╡'},
        {g::DoubleVerticalTopLeft, U'╓'}, {g::DoubleVerticalTopRight, U'╖'},
        {g::DoubleVerticalBottomLeft, U'╙'}, {g::DoubleVerticalBottomRight, U'╜'},
        {g::DoubleVerticalLeftTee, U'╟'}, {g::DoubleVerticalRightTee, U'╢'},
        {g::InvertedExclamation, U'¡'}, {g::IntegralBottom, U'⌡'},
    };
    // clang-format on
    for (const Case& c : cases) EXPECT_EQ(Cp437ToUnicode(c.code), c.shown) << Utf8(c.shown);
    // Glyphs builds a byte string either from a list of names or by repeating one name a given
    // count; Cp437ToUtf8 then renders those bytes.
    EXPECT_EQ(Cp437ToUtf8(Glyphs({g::TopLeft, g::Horizontal, g::TopRight})), "┌─┐");
    EXPECT_EQ(Cp437ToUtf8(Glyphs(3, g::FullBlock)), "███");
}

TEST(Cp437, UpperCasingTouchesOnlyTheLettersAToZ) {
    EXPECT_EQ(UpperCased("stop, Stop 1"), "STOP, STOP 1");
    // Code page 437's own letters (é, ä, Σ) stay as they are, whatever the C library's locale is.
    EXPECT_EQ(UpperCased("caf\x82 \x84\xE4"), "CAF\x82 \x84\xE4");
    // Only 'a' to 'z' shift; '{' comes right after 'z' and is the boundary that must stay.
    EXPECT_EQ(UpperAscii('q'), 'Q');
    EXPECT_EQ(UpperAscii('{'), '{');
}

}  // namespace
}  // namespace velmor
