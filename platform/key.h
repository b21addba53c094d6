#pragma once
// A key in the PC's form: one character, or a zero character followed by a scan code. A key is
// a Key from the backend that reads it to the dialog or the help that answers it.
#include <array>
#include <cstdint>

namespace velmor {

struct Key {
    uint8_t ch = 0;    // the character; 0 for an extended key
    uint8_t scan = 0;  // the scan code of an extended key

    bool extended() const { return ch == 0; }
    friend bool operator==(const Key&, const Key&) = default;
};

// The PC's keys by name.
namespace keys {

constexpr Key Extended(uint8_t scan) { return Key{0, scan}; }

// Keys that are one character.
constexpr Key Backspace{8, 0};
constexpr Key Tab{9, 0};
constexpr Key Enter{13, 0};
constexpr Key CtrlO{15, 0};  // the character of Shift-Tab's scan code, which the choice box takes alike
constexpr Key Esc{27, 0};
constexpr Key Space{32, 0};

// The function keys F1 to F12, plain or with one modifier. F1 to F10 of each modifier have
// consecutive scan codes, and so have F11 and F12.
enum class Modifier { None, Shift, Ctrl, Alt };
struct FunctionScans {
    uint8_t f1;
    uint8_t f11;
};
constexpr std::array<FunctionScans, 4> kFunctionScans{{{59, 133}, {84, 135}, {94, 137}, {104, 139}}};  // by Modifier

constexpr Key F(int n, Modifier modifier = Modifier::None) {
    const FunctionScans& scans = kFunctionScans[static_cast<size_t>(modifier)];
    return Extended(static_cast<uint8_t>(n <= 10 ? scans.f1 + n - 1 : scans.f11 + n - 11));
}

// Extended keys.
constexpr Key ShiftTab = Extended(15);
constexpr Key F1 = F(1);
constexpr Key Home = Extended(71);
constexpr Key Up = Extended(72);
constexpr Key PgUp = Extended(73);
constexpr Key Left = Extended(75);
constexpr Key Right = Extended(77);
constexpr Key End = Extended(79);
constexpr Key Down = Extended(80);
constexpr Key PgDn = Extended(81);
constexpr Key Ins = Extended(82);
constexpr Key Del = Extended(83);
constexpr Key ShiftF1 = F(1, Modifier::Shift);
constexpr Key CtrlF1 = F(1, Modifier::Ctrl);
constexpr Key AltF1 = F(1, Modifier::Alt);

// The cursor block with Ctrl and with Alt.
constexpr Key CtrlLeft = Extended(115);
constexpr Key CtrlRight = Extended(116);
constexpr Key CtrlEnd = Extended(117);
constexpr Key CtrlPgDn = Extended(118);
constexpr Key CtrlHome = Extended(119);
constexpr Key CtrlPgUp = Extended(132);
constexpr Key CtrlUp = Extended(141);
constexpr Key CtrlDown = Extended(145);
constexpr Key CtrlIns = Extended(146);
constexpr Key CtrlDel = Extended(147);
constexpr Key AltHome = Extended(151);
constexpr Key AltUp = Extended(152);
constexpr Key AltPgUp = Extended(153);
constexpr Key AltLeft = Extended(155);
constexpr Key AltRight = Extended(157);
constexpr Key AltEnd = Extended(159);
constexpr Key AltDown = Extended(160);
constexpr Key AltPgDn = Extended(161);
constexpr Key AltIns = Extended(162);
constexpr Key AltDel = Extended(163);

// Alt with a letter: the letter key's scan code.
constexpr std::array<uint8_t, 26> kLetterScans{30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                               49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};
constexpr Key AltLetter(char lowerCaseLetter) {
    return Extended(kLetterScans[static_cast<size_t>(lowerCaseLetter - 'a')]);
}

// Alt with a digit of the top row: Alt-1 to Alt-9 are consecutive, and Alt-0 follows Alt-9.
constexpr uint8_t kAltOneScan = 120, kAltZeroScan = 129;
constexpr Key AltDigit(int digit) {
    return Extended(static_cast<uint8_t>(digit == 0 ? kAltZeroScan : kAltOneScan + digit - 1));
}

}  // namespace keys

}  // namespace velmor
