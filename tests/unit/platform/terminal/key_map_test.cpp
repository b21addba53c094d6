/*
 * Checks how curses key codes, terminfo key names and typed characters become PC keys, each a
 * character byte and a scan code. PcKeyOfKeyCode maps curses codes and gives nullopt where the PC
 * has no such key. PcKeyOfKeyName handles modified cursor keys by terminfo capability name.
 * PcKeysOfCharacter turns a Unicode character into zero or more keys through code page 437 or a
 * transliteration. ExtraKeySequences lists escape strings, each paired with the curses code it
 * should produce.
 */
#include "platform/terminal/key_map.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "platform/curses.h"
#include "platform/terminal/key_sequences.h"

namespace velmor {
namespace {

// Keypad and alternate codes such as Find, Select, A1 and C3 fold onto the nearest PC key, and
// shifted Up and Left (KEY_SR, KEY_SLEFT) lose their Shift.
TEST(KeyMap, CursorAndEditingKeysBecomePcScanCodes) {
    struct Case {
        int code;
        Key key;
    };
    // clang-format off
    const Case cases[] = {
        {KEY_UP, keys::Up},       {KEY_DOWN, keys::Down},     {KEY_LEFT, keys::Left},
        {KEY_RIGHT, keys::Right}, {KEY_HOME, keys::Home},     {KEY_END, keys::End},
        {KEY_PPAGE, keys::PgUp},  {KEY_NPAGE, keys::PgDn},    {KEY_DC, keys::Del},
        {KEY_IC, keys::Ins},      {KEY_BTAB, keys::ShiftTab}, {KEY_BACKSPACE, keys::Backspace},
        {KEY_ENTER, keys::Enter}, {KEY_FIND, keys::Home},     {KEY_SELECT, keys::End},
        {KEY_A1, keys::Home},     {KEY_C3, keys::PgDn},       {KEY_SR, keys::Up},
        {KEY_SLEFT, keys::Left},
    };
    // clang-format on
    for (const auto& c : cases) EXPECT_EQ(PcKeyOfKeyCode(c.code), c.key) << keyname(c.code);
}

// Curses numbers function keys in blocks of 12: 1–12 plain, 13–24 Shift, 25–36 Ctrl, 49–60 Alt. PC
// scan codes run 59–68 for plain F1–F10 and from 84, 94 and 104 for the Shift, Ctrl and Alt runs.
// F11 and F12 use 133–140, in pairs.
TEST(KeyMap, FunctionKeysWithTheirModifiers) {
    struct Case {
        int ncursesNumber;
        int scan;
    };
    // clang-format off
    const Case cases[] = {
        {1, 59},  {2, 60},   {10, 68},  {11, 133}, {12, 134},  // plain
        {13, 84}, {22, 93},  {23, 135}, {24, 136},             // Shift
        {25, 94}, {34, 103}, {35, 137}, {36, 138},             // Ctrl
        {49, 104}, {58, 113}, {59, 139}, {60, 140},            // Alt
    };
    // clang-format on
    for (const auto& c : cases)
        EXPECT_EQ(PcKeyOfKeyCode(KEY_F(c.ncursesNumber)), (Key{0, static_cast<uint8_t>(c.scan)}))
            << "F" << c.ncursesNumber;
    EXPECT_EQ(PcKeyOfKeyCode(KEY_F(25)), keys::CtrlF1);
    EXPECT_EQ(PcKeyOfKeyCode(KEY_F(13)), keys::ShiftF1);
    EXPECT_EQ(PcKeyOfKeyCode(KEY_F(49)), keys::AltF1);
    EXPECT_EQ(PcKeyOfKeyCode(KEY_F(37)), std::nullopt);  // Ctrl-Shift-F1: the PC has no such code
    // KEY_F(61) lies past the Alt block, so it has no PC code.
    EXPECT_EQ(PcKeyOfKeyCode(KEY_F(61)), std::nullopt);
    EXPECT_EQ(PcKeyOfKeyCode(KEY_MOUSE), std::nullopt);
}

TEST(KeyMap, ModifiedCursorKeysByTerminfoName) {
    // In terminfo's modified key names the suffix 5 means Ctrl. Ctrl-Left, Ctrl-Right and
    // Ctrl-Home have PC scan codes 115, 116 and 119.
    EXPECT_EQ(PcKeyOfKeyName("kLFT5"), (Key{0, 115}));
    EXPECT_EQ(PcKeyOfKeyName("kRIT5"), (Key{0, 116}));
    EXPECT_EQ(PcKeyOfKeyName("kHOM5"), (Key{0, 119}));
    EXPECT_EQ(PcKeyOfKeyName("kUP"), keys::Up);
    EXPECT_EQ(PcKeyOfKeyName("kxIN"), std::nullopt);
}

TEST(KeyMap, CharactersAsCodePage437) {
    using Keys = std::vector<Key>;
    // A plain character becomes its code page 437 byte with scan code 0.
    EXPECT_EQ(PcKeysOfCharacter(U'a'), (Keys{{'a', 0}}));
    EXPECT_EQ(PcKeysOfCharacter(U'\r'), Keys{keys::Enter});
    EXPECT_EQ(PcKeysOfCharacter(U'\t'), Keys{keys::Tab});
    EXPECT_EQ(PcKeysOfCharacter(U'\x1b'), Keys{keys::Esc});
    EXPECT_EQ(PcKeysOfCharacter(8), Keys{keys::Backspace});
    EXPECT_EQ(PcKeysOfCharacter(127), Keys{keys::Backspace});  // what most terminals send for Backspace
    // é is byte 130 in code page 437.
    EXPECT_EQ(PcKeysOfCharacter(U'é'), (Keys{{130, 0}}));
    // What code page 437 lacks, as its transliteration.
    EXPECT_EQ(PcKeysOfCharacter(U'Ł'), (Keys{{'L', 0}}));
    EXPECT_EQ(PcKeysOfCharacter(U'€'), (Keys{{'E', 0}, {'U', 0}, {'R', 0}}));
    // A character with neither a code page 437 byte nor a transliteration gives no keys.
    EXPECT_EQ(PcKeysOfCharacter(U'東'), Keys{});
    EXPECT_EQ(PcKeysOfCharacter(0), Keys{});  // would read as the start of an extended key
}

TEST(KeySequences, CoverBothCursorFormsAndModifiedFunctionKeys) {
    std::set<std::string> bytes;
    for (const auto& seq : ExtraKeySequences()) {
        // Each sequence's bytes must appear only once. The message prints them without the leading
        // ESC so it stays readable.
        EXPECT_TRUE(bytes.insert(seq.bytes).second) << "twice: " << seq.bytes.substr(1);
        EXPECT_EQ(seq.bytes[0], '\x1b');
    }
    auto codeOf = [&](const std::string& b) {
        for (const auto& seq : ExtraKeySequences())
            if (seq.bytes == b) return seq.keyCode;
        return 0;
    };
    EXPECT_EQ(codeOf("\x1b[A"), KEY_UP);
    EXPECT_EQ(codeOf("\x1bOA"), KEY_UP);
    // xterm's CSI 1;5P is Ctrl-F1, which is curses number 25 in the Ctrl block above.
    EXPECT_EQ(codeOf("\x1b[1;5P"), KEY_F(25));
    EXPECT_EQ(codeOf("\x1b[1;2P"), KEY_F(13));
    EXPECT_EQ(codeOf("\x1b[1;3P"), KEY_F(49));
    EXPECT_EQ(codeOf("\x1b[24;5~"), KEY_F(36));
    // ESC [ [ A is another form of F1 and must map to KEY_F(1).
    EXPECT_EQ(codeOf("\x1b[[A"), KEY_F(1));
    EXPECT_EQ(codeOf("\x1b[Z"), KEY_BTAB);
}

}  // namespace
}  // namespace velmor
