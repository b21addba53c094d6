// The window's keys: SDL's key events and typed text as the PC's key codes, the same the
// terminal backend delivers.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/window/window_keys.h"

namespace velmor {
namespace {

// Ext builds an extended key, with character 0 and the scan code, and Ch builds a plain character
// with scan 0; for example, Ext(68) is the F10 case in the table below.
constexpr Key Ext(int scan) { return Key{0, static_cast<uint8_t>(scan)}; }
constexpr Key Ch(int ch) { return Key{static_cast<uint8_t>(ch), 0}; }

// A key of std::nullopt means the SDL key event yields no PC key, so anything it types must come
// through text input.
struct KeyCase {
    SDL_Keycode code;
    Uint16 modifiers;
    std::optional<Key> key;
};

// Among the table's rules: Shift+Left gives plain Left, Ctrl+A to Ctrl+Z give characters 1 to 26,
// and Alt+letters give scan codes with character 0, such as Alt+A giving 30. Alt+1 gives 120 and
// Alt+0 gives 129. A keypad digit is a cursor key unless Num Lock is in the modifiers. Right Alt,
// or Left Alt together with Ctrl, on a letter gives nothing, yet Right Alt with F1 or Home still
// gives Alt keys.
TEST(WindowKeys, SdlKeysBecomeThePcsCodesWithEveryModifier) {
    // clang-format off
    const std::vector<KeyCase> cases{
        {SDLK_F1, KMOD_NONE, keys::F1},           {SDLK_F10, KMOD_NONE, Ext(68)},
        {SDLK_F11, KMOD_NONE, Ext(133)},          {SDLK_F12, KMOD_NONE, Ext(134)},
        {SDLK_F1, KMOD_LSHIFT, keys::ShiftF1},    {SDLK_F12, KMOD_RSHIFT, Ext(136)},
        {SDLK_F1, KMOD_LCTRL, keys::CtrlF1},      {SDLK_F10, KMOD_RCTRL, Ext(103)},
        {SDLK_F11, KMOD_LCTRL, Ext(137)},         {SDLK_F1, KMOD_LALT, keys::AltF1},
        {SDLK_F12, KMOD_LALT, Ext(140)},          {SDLK_UP, KMOD_NONE, keys::Up},
        {SDLK_DOWN, KMOD_NONE, keys::Down},       {SDLK_LEFT, KMOD_NONE, keys::Left},
        {SDLK_RIGHT, KMOD_NONE, keys::Right},     {SDLK_HOME, KMOD_NONE, keys::Home},
        {SDLK_END, KMOD_NONE, keys::End},         {SDLK_PAGEUP, KMOD_NONE, keys::PgUp},
        {SDLK_PAGEDOWN, KMOD_NONE, keys::PgDn},   {SDLK_INSERT, KMOD_NONE, keys::Ins},
        {SDLK_DELETE, KMOD_NONE, keys::Del},      {SDLK_LEFT, KMOD_LSHIFT, keys::Left},
        {SDLK_LEFT, KMOD_LCTRL, Ext(115)},        {SDLK_RIGHT, KMOD_LCTRL, Ext(116)},
        {SDLK_HOME, KMOD_LCTRL, Ext(119)},        {SDLK_END, KMOD_LCTRL, Ext(117)},
        {SDLK_PAGEUP, KMOD_LCTRL, Ext(132)},      {SDLK_PAGEDOWN, KMOD_LCTRL, Ext(118)},
        {SDLK_UP, KMOD_LCTRL, Ext(141)},          {SDLK_DELETE, KMOD_LCTRL, Ext(147)},
        {SDLK_UP, KMOD_LALT, Ext(152)},           {SDLK_INSERT, KMOD_LALT, Ext(162)},
        {SDLK_KP_8, KMOD_NONE, keys::Up},         {SDLK_KP_3, KMOD_NONE, keys::PgDn},
        {SDLK_KP_PERIOD, KMOD_NONE, keys::Del},   {SDLK_KP_8, KMOD_NUM, std::nullopt},
        {SDLK_RETURN, KMOD_NONE, keys::Enter},    {SDLK_KP_ENTER, KMOD_NONE, keys::Enter},
        {SDLK_ESCAPE, KMOD_NONE, keys::Esc},      {SDLK_BACKSPACE, KMOD_NONE, keys::Backspace},
        {SDLK_TAB, KMOD_NONE, keys::Tab},         {SDLK_TAB, KMOD_LSHIFT, keys::ShiftTab},
        {SDLK_a, KMOD_LCTRL, Ch(1)},              {SDLK_z, KMOD_RCTRL, Ch(26)},
        {SDLK_a, KMOD_LALT, Ext(30)},             {SDLK_q, KMOD_LALT, Ext(16)},
        {SDLK_m, KMOD_LALT, Ext(50)},             {SDLK_1, KMOD_LALT, Ext(120)},
        {SDLK_q, KMOD_RALT, std::nullopt},        {SDLK_q, KMOD_LALT | KMOD_LCTRL, std::nullopt},  // AltGr
        {SDLK_F1, KMOD_RALT, keys::AltF1},        {SDLK_HOME, KMOD_RALT, Ext(151)},
        {SDLK_0, KMOD_LALT, Ext(129)},            {SDLK_a, KMOD_NONE, std::nullopt},
        {SDLK_a, KMOD_LSHIFT, std::nullopt},      {SDLK_SPACE, KMOD_NONE, std::nullopt},
        {SDLK_LSHIFT, KMOD_LSHIFT, std::nullopt}, {SDLK_PRINTSCREEN, KMOD_NONE, std::nullopt},
    };
    // clang-format on
    for (const auto& c : cases) {
        // The trace prints the keycode and modifier mask as numbers, so a failing row can be found
        // in the table.
        SCOPED_TRACE(std::to_string(c.code) + " mod " + std::to_string(c.modifiers));
        EXPECT_EQ(PcKeyOfSdlKey(c.code, c.modifiers), c.key);
    }
}

TEST(WindowKeys, TypedTextBecomesCodePage437Characters) {
    // Each ASCII character becomes one key with its own code.
    EXPECT_EQ(PcKeysOfText("aZ 1"), (std::vector<Key>{Ch('a'), Ch('Z'), Ch(' '), Ch('1')}));
    // One two-byte UTF-8 character becomes one CP437 code: é gives 130.
    EXPECT_EQ(PcKeysOfText("é"), (std::vector<Key>{Ch(130)}));
    // No euro on the PC: its transliteration.
    EXPECT_EQ(PcKeysOfText("ü€½"), (std::vector<Key>{Ch(129), Ch('E'), Ch('U'), Ch('R'), Ch(171)}));
    // "ł" is written as "l", while 東 has no CP437 form and no replacement, so it is dropped.
    EXPECT_EQ(PcKeysOfText("ł東"), (std::vector<Key>{Ch('l')}));
    // A lead byte with no continuation byte gives no key.
    EXPECT_EQ(PcKeysOfText("\xC3"), std::vector<Key>{});  // cut short
    // A stray continuation byte is skipped, and decoding goes on at the next character.
    EXPECT_EQ(PcKeysOfText("\x80x"), (std::vector<Key>{Ch('x')}));
}

}  // namespace
}  // namespace velmor
