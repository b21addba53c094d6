#pragma once
// A key in the PC's form: one character, or a zero character followed by a scan code.
#include <cstdint>
#include <string>

namespace velmor {

struct Key {
    uint8_t ch = 0;    // the character; 0 for an extended key
    uint8_t scan = 0;  // the scan code of an extended key

    bool extended() const { return ch == 0; }
    // The key as PollKeyText gives it: one character, or "\0" followed by the scan code.
    std::string text() const {
        return extended() ? std::string{'\0', static_cast<char>(scan)} : std::string(1, static_cast<char>(ch));
    }
    friend bool operator==(const Key&, const Key&) = default;
};

namespace keys {
constexpr Key Backspace{8, 0};
constexpr Key Tab{9, 0};
constexpr Key Enter{13, 0};
constexpr Key Esc{27, 0};
constexpr Key Space{32, 0};
constexpr Key ShiftTab{0, 15};
constexpr Key F1{0, 59};
constexpr Key Home{0, 71};
constexpr Key Up{0, 72};
constexpr Key PgUp{0, 73};
constexpr Key Left{0, 75};
constexpr Key Right{0, 77};
constexpr Key End{0, 79};
constexpr Key Down{0, 80};
constexpr Key PgDn{0, 81};
constexpr Key Ins{0, 82};
constexpr Key Del{0, 83};
constexpr Key ShiftF1{0, 84};
constexpr Key CtrlF1{0, 94};
constexpr Key AltF1{0, 104};
constexpr Key F(int n) {  // F1..F10 are scan codes 59..68, F11 133, F12 134
    return n <= 10 ? Key{0, static_cast<uint8_t>(58 + n)} : Key{0, static_cast<uint8_t>(122 + n)};
}
}  // namespace keys

// Scan codes named where the program compares them.
namespace scan {
constexpr uint8_t ShiftTab = 15, F1 = 59, Home = 71, Up = 72, PgUp = 73, Left = 75, Right = 77, End = 79, Down = 80,
                  PgDn = 81, Del = 83, CtrlF1 = 94;
}

}  // namespace velmor
