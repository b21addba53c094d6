#pragma once
// Small helpers the dialogs and lists share: letters compared upper-cased, and entry texts
// without the blanks a list adds around them.
#include <string>
#include <string_view>

#include "platform/cp437.h"
#include "platform/key.h"

namespace velmor {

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
