// PcKeyOfCharacter (platform/terminal/key_map.h) apart from the ncurses key codes, so that every
// backend that receives typed characters (the terminal, the window, the web page) shares it.
#include "platform/terminal/key_map.h"

#include "platform/cp437.h"

namespace velmor {
namespace {

constexpr char32_t kDelete = 127;

}  // namespace

std::optional<Key> PcKeyOfCharacter(char32_t ch) {
    if (ch == kDelete) return keys::Backspace;
    if (ch == 0) return std::nullopt;  // a zero character would read as the start of an extended key
    if (ch < 128) return Key{static_cast<uint8_t>(ch), 0};  // control keys are their own codes
    auto code = UnicodeToCp437(ch);
    if (!code) return std::nullopt;
    return Key{*code, 0};
}

}  // namespace velmor
