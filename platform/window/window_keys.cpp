#include "platform/window/window_keys.h"

#include "platform/cp437.h"
#include "platform/terminal/key_map.h"

namespace velmor {
namespace {

// The cursor block and the keypad with Num Lock off, plain and with Ctrl or Alt.
struct CursorKey {
    SDL_Keycode code;
    SDL_Keycode keypadCode;
    Key plain;
    Key ctrl;
    Key alt;
};
// clang-format off
constexpr CursorKey kCursorKeys[] = {
    {SDLK_UP, SDLK_KP_8, keys::Up, keys::CtrlUp, keys::AltUp},
    {SDLK_DOWN, SDLK_KP_2, keys::Down, keys::CtrlDown, keys::AltDown},
    {SDLK_LEFT, SDLK_KP_4, keys::Left, keys::CtrlLeft, keys::AltLeft},
    {SDLK_RIGHT, SDLK_KP_6, keys::Right, keys::CtrlRight, keys::AltRight},
    {SDLK_HOME, SDLK_KP_7, keys::Home, keys::CtrlHome, keys::AltHome},
    {SDLK_END, SDLK_KP_1, keys::End, keys::CtrlEnd, keys::AltEnd},
    {SDLK_PAGEUP, SDLK_KP_9, keys::PgUp, keys::CtrlPgUp, keys::AltPgUp},
    {SDLK_PAGEDOWN, SDLK_KP_3, keys::PgDn, keys::CtrlPgDn, keys::AltPgDn},
    {SDLK_INSERT, SDLK_KP_0, keys::Ins, keys::CtrlIns, keys::AltIns},
    {SDLK_DELETE, SDLK_KP_PERIOD, keys::Del, keys::CtrlDel, keys::AltDel},
};
// clang-format on

// Keys that are one character whatever the modifiers.
struct CharacterKey {
    SDL_Keycode code;
    Key key;
};
// clang-format off
constexpr CharacterKey kCharacterKeys[] = {
    {SDLK_RETURN, keys::Enter}, {SDLK_KP_ENTER, keys::Enter}, {SDLK_ESCAPE, keys::Esc},
    {SDLK_BACKSPACE, keys::Backspace},
};
// clang-format on

std::optional<Key> FunctionKey(SDL_Keycode code, Uint16 modifiers) {
    int n = code >= SDLK_F1 && code <= SDLK_F12 ? code - SDLK_F1 + 1 : 0;
    if (n == 0) return std::nullopt;
    keys::Modifier modifier = (modifiers & KMOD_ALT)     ? keys::Modifier::Alt
                              : (modifiers & KMOD_CTRL)  ? keys::Modifier::Ctrl
                              : (modifiers & KMOD_SHIFT) ? keys::Modifier::Shift
                                                         : keys::Modifier::None;
    return keys::F(n, modifier);
}

std::optional<Key> CursorBlockKey(SDL_Keycode code, Uint16 modifiers) {
    bool numLock = modifiers & KMOD_NUM;
    for (const auto& entry : kCursorKeys) {
        if (entry.code != code && (numLock || entry.keypadCode != code)) continue;
        if (modifiers & KMOD_ALT) return entry.alt;
        if (modifiers & KMOD_CTRL) return entry.ctrl;
        return entry.plain;
    }
    return std::nullopt;
}

// Ctrl+letter is the control character; left Alt with a letter or digit is 0 and the key's
// scan code. The right Alt is AltGr on most keyboards, and Ctrl with Alt is how some systems
// send AltGr: with those a letter types the character it shows, which arrives as text.
std::optional<Key> ModifiedCharacterKey(SDL_Keycode code, Uint16 modifiers) {
    bool letter = code >= SDLK_a && code <= SDLK_z;
    bool digit = code >= SDLK_0 && code <= SDLK_9;
    bool ctrl = modifiers & KMOD_CTRL;
    if (modifiers & KMOD_RALT || ((modifiers & KMOD_LALT) && ctrl)) return std::nullopt;
    if (modifiers & KMOD_LALT) {
        if (letter) return keys::AltLetter(static_cast<char>('a' + (code - SDLK_a)));
        if (digit) return keys::AltDigit(code - SDLK_0);
        return std::nullopt;
    }
    if (ctrl && letter) return Key{static_cast<uint8_t>(code - SDLK_a + 1), 0};
    return std::nullopt;
}

}  // namespace

std::optional<Key> PcKeyOfSdlKey(SDL_Keycode code, Uint16 modifiers) {
    if (auto key = FunctionKey(code, modifiers)) return key;
    if (auto key = CursorBlockKey(code, modifiers)) return key;
    for (const auto& entry : kCharacterKeys)
        if (entry.code == code) return entry.key;
    if (code == SDLK_TAB) return (modifiers & KMOD_SHIFT) ? keys::ShiftTab : keys::Tab;
    return ModifiedCharacterKey(code, modifiers);
}

std::vector<Key> PcKeysOfText(std::string_view utf8) {
    std::vector<Key> out;
    size_t at = 0;
    while (at < utf8.size()) {
        auto point = NextUtf8Character(utf8, at);
        if (!point) continue;
        for (Key key : PcKeysOfCharacter(*point)) out.push_back(key);
    }
    return out;
}

}  // namespace velmor
