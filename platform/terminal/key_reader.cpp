#include "platform/terminal/key_reader.h"

#include <ncursesw/curses.h>

#include "platform/terminal/key_map.h"

namespace velmor {
namespace {
// ncurses numbers the terminal's extra named keys upwards from KEY_MAX.
constexpr int kNamedKeyRange = 1024;
}  // namespace

KeyReader::KeyReader() {
    for (int code = KEY_MAX + 1; code <= KEY_MAX + kNamedKeyRange; ++code) {
        const char* name = keyname(code);
        if (name == nullptr) continue;
        if (auto key = PcKeyOfKeyName(name)) namedKeys_[code] = *key;
    }
}

KeyReader::Result KeyReader::readAll(const std::function<void(Key)>& deliver) {
    Result result;
    for (;;) {
        wint_t ch = 0;
        int kind = get_wch(&ch);
        if (kind == ERR) return result;
        ++result.read;
        std::optional<Key> key;
        if (kind == KEY_CODE_YES) {
            int code = static_cast<int>(ch);
            if (code == KEY_RESIZE) {
                result.resized = true;
                continue;
            }
            auto named = namedKeys_.find(code);
            key = named != namedKeys_.end() ? std::optional<Key>(named->second) : PcKeyOfKeyCode(code);
        } else {
            key = PcKeyOfCharacter(static_cast<char32_t>(ch));
        }
        if (key) deliver(*key);
    }
}

}  // namespace velmor
