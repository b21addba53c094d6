#include "platform/terminal/key_sequences.h"

#include "platform/curses.h"

namespace velmor {
namespace {

const std::string kEsc = "\x1b";

struct Fixed {
    const char* bytes;  // after ESC
    int keyCode;
};
// clang-format off
const Fixed kFixed[] = {
    {"[A", KEY_UP},     {"[B", KEY_DOWN},   {"[C", KEY_RIGHT},  {"[D", KEY_LEFT},
    {"OA", KEY_UP},     {"OB", KEY_DOWN},   {"OC", KEY_RIGHT},  {"OD", KEY_LEFT},
    {"[H", KEY_HOME},   {"OH", KEY_HOME},   {"[1~", KEY_HOME},  {"[7~", KEY_HOME},
    {"[F", KEY_END},    {"OF", KEY_END},    {"[4~", KEY_END},   {"[8~", KEY_END},
    {"[2~", KEY_IC},    {"[3~", KEY_DC},    {"[5~", KEY_PPAGE}, {"[6~", KEY_NPAGE},
    {"[Z", KEY_BTAB},   {"OM", KEY_ENTER},
    {"OP", KEY_F(1)},   {"OQ", KEY_F(2)},   {"OR", KEY_F(3)},   {"OS", KEY_F(4)},
    {"[11~", KEY_F(1)}, {"[12~", KEY_F(2)}, {"[13~", KEY_F(3)}, {"[14~", KEY_F(4)},
    {"[[A", KEY_F(1)},  {"[[B", KEY_F(2)},  {"[[C", KEY_F(3)},  {"[[D", KEY_F(4)},  {"[[E", KEY_F(5)},
    // Esc and 1 or 2 within the escape delay (Alt-1, Alt-2, or both keys pressed together): F1
    // and Ctrl-F1 (the help and its index) for terminals that keep F1 for themselves or cannot
    // send Ctrl-F1, such as the Linux console.
    {"1", KEY_F(1)},    {"2", KEY_F(25)},
};
// clang-format on

// The number in ESC [ n ~ of F5 to F12.
constexpr int kTildeNumbers[] = {15, 17, 18, 19, 20, 21, 23, 24};

struct Modifier {
    int parameter;  // xterm's modifier parameter: 2 Shift, 3 Alt, 5 Ctrl
    int group;      // ncurses numbers F1 of this modifier KEY_F(1 + 12 * group)
};
constexpr Modifier kModifiers[] = {{2, 1}, {3, 4}, {5, 2}};

}  // namespace

std::vector<KeySequence> ExtraKeySequences() {
    std::vector<KeySequence> out;
    for (const auto& f : kFixed) out.push_back({kEsc + f.bytes, f.keyCode});
    for (int k = 5; k <= 12; ++k) out.push_back({kEsc + "[" + std::to_string(kTildeNumbers[k - 5]) + "~", KEY_F(k)});
    for (const auto& m : kModifiers) {
        std::string p = std::to_string(m.parameter);
        for (int k = 1; k <= 4; ++k)
            out.push_back({kEsc + "[1;" + p + static_cast<char>('P' + k - 1), KEY_F(k + 12 * m.group)});
        for (int k = 5; k <= 12; ++k)
            out.push_back({kEsc + "[" + std::to_string(kTildeNumbers[k - 5]) + ";" + p + "~", KEY_F(k + 12 * m.group)});
    }
    return out;
}

void DefineExtraKeySequences() {
    for (const auto& seq : ExtraKeySequences())
        if (key_defined(seq.bytes.c_str()) == 0) define_key(seq.bytes.c_str(), seq.keyCode);
}

}  // namespace velmor
