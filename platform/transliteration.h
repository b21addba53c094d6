#pragma once
// Text from outside the program (names, typed and pasted text, file names) in code page 437,
// the program's own text: a character code page 437 has stays itself; another becomes what
// iconv's //TRANSLIT writes for it (Ł → L, ś → s, € → EUR), so that a name outside code page
// 437 still reads as a name.
#include <optional>
#include <string>

namespace velmor {

// The code page 437 bytes that show the character; none when it has neither a code page 437
// form nor a transliteration. Characters below 128 stay as they are.
std::optional<std::string> Cp437Of(char32_t character);

}  // namespace velmor
