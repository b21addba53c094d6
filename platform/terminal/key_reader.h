#pragma once
// Reads what the terminal has sent, without waiting, and turns it into PC keys.
#include <functional>
#include <map>

#include "platform/key.h"
#include "platform/terminal/typed_characters.h"

namespace velmor {

class KeyReader {
public:
    // Learns the codes ncurses gave the terminal's modified cursor keys (kLFT5...). Call
    // once the terminal is set up.
    KeyReader();

    struct Result {
        int read = 0;          // characters and key codes taken from the terminal
        bool resized = false;  // ncurses reported a new terminal size
    };
    // Hands each PC key to deliver; what the PC keyboard has no key for is dropped.
    Result readAll(const std::function<void(Key)>& deliver);

private:
    std::map<int, Key> namedKeys_;  // key code -> PC key, for keys known only by name
    TypedCharacters typed_;
};

}  // namespace velmor
