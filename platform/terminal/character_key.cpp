// PcKeysOfCharacter (platform/terminal/key_map.h) apart from the ncurses key codes, so that every
// backend that receives typed characters (the terminal, the window, the web page) shares it.
#include "platform/terminal/key_map.h"

#include "platform/transliteration.h"

namespace velmor {
namespace {

constexpr char32_t kDelete = 127;

}  // namespace

std::vector<Key> PcKeysOfCharacter(char32_t ch) {
    if (ch == kDelete) return {keys::Backspace};
    if (ch == 0) return {};  // a zero character would read as the start of an extended key
    std::vector<Key> out;
    if (auto text = Cp437Of(ch)) {  // control keys are their own codes
        for (char c : *text) out.push_back(Key{static_cast<uint8_t>(c), 0});
    }
    return out;
}

}  // namespace velmor
