#include "platform/web/browser_keys.h"

#include <string>

#include "platform/cp437.h"
#include "platform/sdl.h"
#include "platform/window/window_keys.h"

namespace velmor {
namespace {

// The keys that KeyboardEvent.code names by place, as the SDL key codes of the window's table.
struct PlacedKey {
    std::string_view code;
    SDL_Keycode sdl;
};
// clang-format off
constexpr PlacedKey kPlacedKeys[] = {
    {"ArrowUp", SDLK_UP},          {"ArrowDown", SDLK_DOWN},        {"ArrowLeft", SDLK_LEFT},
    {"ArrowRight", SDLK_RIGHT},    {"Home", SDLK_HOME},             {"End", SDLK_END},
    {"PageUp", SDLK_PAGEUP},       {"PageDown", SDLK_PAGEDOWN},     {"Insert", SDLK_INSERT},
    {"Delete", SDLK_DELETE},       {"Enter", SDLK_RETURN},          {"NumpadEnter", SDLK_KP_ENTER},
    {"Escape", SDLK_ESCAPE},       {"Backspace", SDLK_BACKSPACE},   {"Tab", SDLK_TAB},
    {"Numpad0", SDLK_KP_0},        {"Numpad1", SDLK_KP_1},          {"Numpad2", SDLK_KP_2},
    {"Numpad3", SDLK_KP_3},        {"Numpad4", SDLK_KP_4},          {"Numpad6", SDLK_KP_6},
    {"Numpad7", SDLK_KP_7},        {"Numpad8", SDLK_KP_8},          {"Numpad9", SDLK_KP_9},
    {"NumpadDecimal", SDLK_KP_PERIOD},
    {"F1", SDLK_F1},   {"F2", SDLK_F2},   {"F3", SDLK_F3},   {"F4", SDLK_F4},   {"F5", SDLK_F5},
    {"F6", SDLK_F6},   {"F7", SDLK_F7},   {"F8", SDLK_F8},   {"F9", SDLK_F9},   {"F10", SDLK_F10},
    {"F11", SDLK_F11}, {"F12", SDLK_F12},
};
// clang-format on

constexpr std::string_view kLetterPrefix = "Key", kDigitPrefix = "Digit";

// A letter key as the window's table knows it: by what it types in the user's layout, as SDL's
// key codes do, else by its place (Alt on some systems types another character).
std::optional<SDL_Keycode> LetterOrDigit(std::string_view code, std::string_view key) {
    if (key.size() == 1 && key[0] >= 'a' && key[0] <= 'z') return SDLK_a + (key[0] - 'a');
    if (key.size() == 1 && key[0] >= 'A' && key[0] <= 'Z') return SDLK_a + (key[0] - 'A');
    if (code.size() == kLetterPrefix.size() + 1 && code.starts_with(kLetterPrefix)) {
        char letter = code.back();
        if (letter >= 'A' && letter <= 'Z') return SDLK_a + (letter - 'A');
    }
    if (code.size() == kDigitPrefix.size() + 1 && code.starts_with(kDigitPrefix)) {
        char digit = code.back();
        if (digit >= '0' && digit <= '9') return SDLK_0 + (digit - '0');
    }
    return std::nullopt;
}

std::optional<SDL_Keycode> SdlKeycodeOf(std::string_view code, std::string_view key) {
    for (const auto& entry : kPlacedKeys)
        if (entry.code == code) return entry.sdl;
    return LetterOrDigit(code, key);
}

Uint16 SdlModifiersOf(BrowserModifiers modifiers, bool numLock) {
    Uint16 mods = 0;
    if (modifiers.shift) mods |= KMOD_LSHIFT;
    if (modifiers.ctrl) mods |= KMOD_LCTRL;
    if (modifiers.alt) mods |= KMOD_LALT;
    if (modifiers.altGraph) mods |= KMOD_RALT;
    if (numLock) mods |= KMOD_NUM;
    return static_cast<Uint16>(mods);
}

// One character, in UTF-8 (KeyboardEvent.key of a key that types); named keys ("Shift",
// "Dead", "Unidentified") are longer and type nothing.
bool OneCharacter(std::string_view key) {
    size_t at = 0;
    return !key.empty() && NextUtf8Character(key, at) && at == key.size();
}

}  // namespace

std::vector<Key> PcKeysOfBrowserKey(std::string_view code, std::string_view key, BrowserModifiers modifiers) {
    // The keypad types its digits while Num Lock is on; the browser then says the digit.
    bool numLock = code.starts_with("Numpad") && OneCharacter(key);
    if (auto sdl = SdlKeycodeOf(code, key)) {
        if (auto pc = PcKeyOfSdlKey(*sdl, SdlModifiersOf(modifiers, numLock))) return {*pc};
    }
    // Ctrl or Alt with a key the PC gives no code for types nothing; AltGr types what it shows.
    bool altGraph = modifiers.altGraph || (modifiers.ctrl && modifiers.alt);
    if ((modifiers.ctrl || modifiers.alt) && !altGraph) return {};
    if (!OneCharacter(key)) return {};
    return PcKeysOfText(key);
}

}  // namespace velmor
