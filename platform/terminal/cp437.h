#pragma once
// Code page 437, the PC's character set, and its faces on a modern terminal: the Unicode
// character of every code (1 to 31 and 127 as the PC shows them, not as control codes), and the
// plain-ASCII or line-drawing stand-in used when the terminal cannot show Unicode.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace velmor {

// The Unicode character the PC shows for the code (0 shows as a blank).
char32_t Cp437ToUnicode(uint8_t code);

// How a code is shown without Unicode: an ASCII character, or one of the terminal's
// line-drawing characters named by its ACS letter ('q' horizontal line, 'x' vertical line...).
struct NarrowGlyph {
    char ch;
    bool lineDrawing;
};
NarrowGlyph Cp437NarrowGlyph(uint8_t code);

// The code page 437 code of a Unicode character, if it has one. Characters below 128 map to
// themselves (0 to 31 and 127 are control codes in text, not the PC's glyphs).
std::optional<uint8_t> UnicodeToCp437(char32_t ch);

// UTF-8 text (a name typed on the command line, a line of a config file) as code page 437
// bytes; what has no code page 437 form, and bytes that are not UTF-8, become '?'.
std::string Utf8ToCp437(std::string_view text);

}  // namespace velmor
