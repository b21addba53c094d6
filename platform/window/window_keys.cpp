#include "platform/window/window_keys.h"

#include "platform/terminal/key_map.h"

namespace velmor {
namespace {

constexpr Key Extended(int scan) { return Key{0, static_cast<uint8_t>(scan)}; }

// The cursor block and the keypad with Num Lock off, plain and with Ctrl or Alt.
struct CursorKey {
    SDL_Keycode code;
    SDL_Keycode keypadCode;
    Key plain;
    uint8_t ctrlScan;
    uint8_t altScan;
};
// clang-format off
constexpr CursorKey kCursorKeys[] = {
    {SDLK_UP, SDLK_KP_8, keys::Up, 141, 152},          {SDLK_DOWN, SDLK_KP_2, keys::Down, 145, 160},
    {SDLK_LEFT, SDLK_KP_4, keys::Left, 115, 155},      {SDLK_RIGHT, SDLK_KP_6, keys::Right, 116, 157},
    {SDLK_HOME, SDLK_KP_7, keys::Home, 119, 151},      {SDLK_END, SDLK_KP_1, keys::End, 117, 159},
    {SDLK_PAGEUP, SDLK_KP_9, keys::PgUp, 132, 153},    {SDLK_PAGEDOWN, SDLK_KP_3, keys::PgDn, 118, 161},
    {SDLK_INSERT, SDLK_KP_0, keys::Ins, 146, 162},     {SDLK_DELETE, SDLK_KP_PERIOD, keys::Del, 147, 163},
};
// clang-format on

// The PC's scan codes of F1 (F2 to F10 follow it) and of F11 (F12 follows), per modifier.
struct FunctionGroup {
    uint8_t f1;
    uint8_t f11;
};
constexpr FunctionGroup kPlainF{59, 133}, kShiftF{84, 135}, kCtrlF{94, 137}, kAltF{104, 139};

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

// The PC's scan codes of the letter keys (Alt+letter sends 0 and this code).
constexpr uint8_t kLetterScans[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                      49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};
// Alt+1 to Alt+9 and Alt+0 are scan codes 120 to 129.
constexpr uint8_t kAltDigitOne = 120, kAltDigitZero = 129;

std::optional<Key> FunctionKey(SDL_Keycode code, Uint16 modifiers) {
    int n = code >= SDLK_F1 && code <= SDLK_F12 ? code - SDLK_F1 + 1 : 0;
    if (n == 0) return std::nullopt;
    FunctionGroup group = (modifiers & KMOD_ALT)     ? kAltF
                          : (modifiers & KMOD_CTRL)  ? kCtrlF
                          : (modifiers & KMOD_SHIFT) ? kShiftF
                                                     : kPlainF;
    return Extended(n <= 10 ? group.f1 + n - 1 : group.f11 + n - 11);
}

std::optional<Key> CursorBlockKey(SDL_Keycode code, Uint16 modifiers) {
    bool numLock = modifiers & KMOD_NUM;
    for (const auto& entry : kCursorKeys) {
        if (entry.code != code && (numLock || entry.keypadCode != code)) continue;
        if (modifiers & KMOD_ALT) return Extended(entry.altScan);
        if (modifiers & KMOD_CTRL) return Extended(entry.ctrlScan);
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
        if (letter) return Extended(kLetterScans[code - SDLK_a]);
        if (digit) return Extended(code == SDLK_0 ? kAltDigitZero : kAltDigitOne + (code - SDLK_1));
        return std::nullopt;
    }
    if (ctrl && letter) return Key{static_cast<uint8_t>(code - SDLK_a + 1), 0};
    return std::nullopt;
}

// One UTF-8 character from `text` at `at`, which moves past it; none for a malformed one.
std::optional<char32_t> NextCharacter(std::string_view text, size_t& at) {
    auto lead = static_cast<uint8_t>(text[at++]);
    int more = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : lead >= 0x80 ? -1 : 0;
    if (more < 0) return std::nullopt;
    char32_t point = lead & (0x7F >> more);
    for (int i = 0; i < more; ++i) {
        if (at >= text.size() || (static_cast<uint8_t>(text[at]) & 0xC0) != 0x80) return std::nullopt;
        point = point << 6 | (static_cast<uint8_t>(text[at++]) & 0x3F);
    }
    return point;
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
        auto point = NextCharacter(utf8, at);
        if (!point) continue;
        for (Key key : PcKeysOfCharacter(*point)) out.push_back(key);
    }
    return out;
}

}  // namespace velmor
