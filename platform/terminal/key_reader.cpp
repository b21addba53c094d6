#include "platform/terminal/key_reader.h"

#include <climits>

#include "platform/curses.h"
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
        // Bytes, decoded here: get_wch() would drop the byte after one it cannot decode.
        int code = getch();
        if (code == ERR) return result;
        ++result.read;
        if (code > UCHAR_MAX) {
            if (code == KEY_RESIZE) {
                result.resized = true;
                continue;
            }
            auto named = namedKeys_.find(code);
            auto key = named != namedKeys_.end() ? std::optional<Key>(named->second) : PcKeyOfKeyCode(code);
            if (key) deliver(*key);
        } else if (auto ch = typed_.take(static_cast<uint8_t>(code))) {
            for (Key key : PcKeysOfCharacter(*ch)) deliver(key);
        }
    }
}

}  // namespace velmor
