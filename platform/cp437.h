#pragma once
// Code page 437: the PC's character set, the Unicode character that shows each byte, the glyphs
// Velmor draws with by name, and the UTF-8 that text from outside arrives in.
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace velmor {

// The Unicode code point that shows byte `code` (0 and 255 show as a blank; 1 to 31 and 127
// as the PC's glyphs).
char32_t Cp437ToUnicode(uint8_t code);
// The byte whose glyph is `point`, if code page 437 has one (a blank for U+0020).
std::optional<uint8_t> UnicodeToCp437(char32_t point);
// Code page 437 text in UTF-8, each byte as the glyph the PC showed for it (control bytes too).
std::string Cp437ToUtf8(std::string_view text);

// UTF-8 bytes of one code point.
std::string Utf8(char32_t point);
// How many bytes the UTF-8 sequence that begins with `lead` has; 0 when no character begins so.
size_t Utf8SequenceLength(uint8_t lead);
// The character of UTF-8 text that begins at `at`, which then moves past it. None when no
// character begins there (a stray continuation byte, a sequence cut short, an overlong form, a
// surrogate, a code point beyond U+10FFFF): `at` then moves past that one byte, so that reading
// goes on with the next.
std::optional<char32_t> NextUtf8Character(std::string_view text, size_t& at);

// Upper case for the letters a to z only, as the PC's own upper-casing: code page 437 bytes
// above 127 stay as they are, whatever the C library's locale thinks of them.
constexpr uint8_t UpperAscii(uint8_t ch) {
    return (ch >= 'a' && ch <= 'z') ? static_cast<uint8_t>(ch - 'a' + 'A') : ch;
}
std::string UpperCased(std::string_view text);

// The glyphs Velmor draws with, by what they show. Frames are named as ui/screen.h's `Frame`
// styles: single lines, double lines, double horizontal lines with single vertical ones
// (DoubleHorizontal...), and single horizontal lines with double vertical ones (DoubleVertical...).
// A tee is named after the edge of the frame it sits on: a LeftTee (├) joins a line running right.
namespace glyph {
// Pointers and arrows.
constexpr uint8_t PointerRight = 16;  // ►
constexpr uint8_t PointerLeft = 17;   // ◄
constexpr uint8_t ArrowUp = 24;       // ↑
constexpr uint8_t ArrowDown = 25;     // ↓
constexpr uint8_t ArrowRight = 26;    // →
constexpr uint8_t ArrowLeft = 27;     // ←
constexpr uint8_t TriangleUp = 30;    // ▲
constexpr uint8_t TriangleDown = 31;  // ▼
// Shades and blocks.
constexpr uint8_t LightShade = 176;   // ░
constexpr uint8_t MediumShade = 177;  // ▒
constexpr uint8_t DarkShade = 178;    // ▓
constexpr uint8_t FullBlock = 219;    // █
constexpr uint8_t LowerHalf = 220;    // ▄
constexpr uint8_t LeftHalf = 221;     // ▌
constexpr uint8_t RightHalf = 222;    // ▐
constexpr uint8_t UpperHalf = 223;    // ▀
// Single lines.
constexpr uint8_t Horizontal = 196;   // ─
constexpr uint8_t Vertical = 179;     // │
constexpr uint8_t TopLeft = 218;      // ┌
constexpr uint8_t TopRight = 191;     // ┐
constexpr uint8_t BottomLeft = 192;   // └
constexpr uint8_t BottomRight = 217;  // ┘
constexpr uint8_t LeftTee = 195;      // ├
constexpr uint8_t RightTee = 180;     // ┤
// Double lines.
constexpr uint8_t DoubleHorizontal = 205;   // ═
constexpr uint8_t DoubleVertical = 186;     // ║
constexpr uint8_t DoubleTopLeft = 201;      // ╔
constexpr uint8_t DoubleTopRight = 187;     // ╗
constexpr uint8_t DoubleBottomLeft = 200;   // ╚
constexpr uint8_t DoubleBottomRight = 188;  // ╝
// Double horizontal lines meeting single vertical ones.
constexpr uint8_t DoubleHorizontalTopLeft = 213;      // ╒
constexpr uint8_t DoubleHorizontalTopRight = 184;     // ╕
constexpr uint8_t DoubleHorizontalBottomLeft = 212;   // ╘
constexpr uint8_t DoubleHorizontalBottomRight = 190;  // ╛
constexpr uint8_t DoubleHorizontalLeftTee = 198;      // ╞
constexpr uint8_t DoubleHorizontalRightTee = 181;     // ╡
// Single horizontal lines meeting double vertical ones.
constexpr uint8_t DoubleVerticalTopLeft = 214;      // ╓
constexpr uint8_t DoubleVerticalTopRight = 183;     // ╖
constexpr uint8_t DoubleVerticalBottomLeft = 211;   // ╙
constexpr uint8_t DoubleVerticalBottomRight = 189;  // ╜
constexpr uint8_t DoubleVerticalLeftTee = 199;      // ╟
constexpr uint8_t DoubleVerticalRightTee = 182;     // ╢
// Symbols.
constexpr uint8_t InvertedExclamation = 173;  // ¡
constexpr uint8_t IntegralBottom = 245;       // ⌡
}  // namespace glyph

// A text of glyphs: Glyphs({glyph::ArrowDown, glyph::ArrowUp}) is "↓↑".
std::string Glyphs(std::initializer_list<uint8_t> codes);
// `count` times one glyph.
inline std::string Glyphs(size_t count, uint8_t code) { return std::string(count, static_cast<char>(code)); }

}  // namespace velmor
