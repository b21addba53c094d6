#pragma once
// Small helpers the dialogs and lists share: the next key in the PC's form, letters compared
// upper-cased, and entry texts without the blanks a list adds around them.
#include <string>
#include <string_view>

#include "platform/key.h"
#include "ui/console.h"

namespace velmor {

// Waits for the next key (through the console, never spinning) and gives it as a Key.
inline Key ReadDialogKey(Console& con) {
    std::string text = con.ReadKeyText();
    if (text.size() >= 2 && text[0] == '\0') return Key{0, static_cast<uint8_t>(text[1])};
    return Key{static_cast<uint8_t>(text.empty() ? 0 : text[0]), 0};
}

// Upper case for the letters a to z only: code page 437 bytes above 127 stay as they are,
// whatever the C locale thinks of them.
constexpr uint8_t UpperAscii(uint8_t ch) {
    return (ch >= 'a' && ch <= 'z') ? static_cast<uint8_t>(ch - 'a' + 'A') : ch;
}

// True for a one-character key that is the letter `hot` in either case.
inline bool IsHotLetter(Key key, uint8_t hot) { return !key.extended() && UpperAscii(key.ch) == UpperAscii(hot); }

// The text without leading and trailing blanks.
inline std::string TrimmedBlanks(std::string_view text) {
    size_t begin = text.find_first_not_of(' ');
    if (begin == std::string_view::npos) return {};
    size_t end = text.find_last_not_of(' ');
    return std::string(text.substr(begin, end - begin + 1));
}

// The character at a 1-based position of a text, or 0 when the position lies outside it.
inline uint8_t CharAt(std::string_view text, int position) {
    return (position >= 1 && position <= static_cast<int>(text.size())) ? static_cast<uint8_t>(text[position - 1]) : 0;
}

}  // namespace velmor
