#pragma once
// Code page 437: the PC's character set, and the Unicode character that shows each byte.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace velmor {

// The Unicode code point that shows byte `code` (0 and 255 show as a blank; 1 to 31 and 127
// as the PC's glyphs).
char32_t Cp437ToUnicode(uint8_t code);
// The byte whose glyph is `point`, if code page 437 has one (a blank for U+0020).
std::optional<uint8_t> UnicodeToCp437(char32_t point);
// UTF-8 bytes of one code point.
std::string Utf8(char32_t point);
// Code page 437 text in UTF-8, each byte as the glyph the PC showed for it (control bytes too).
std::string Cp437ToUtf8(std::string_view text);

}  // namespace velmor
