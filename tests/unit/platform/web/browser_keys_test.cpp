// The browser's key presses as PC keys: the window's key table reached through KeyboardEvent's
// names, with the keys Velmor leaves to the browser.
#include "platform/web/browser_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velmor {
namespace {

// Flags that are not named default to false, so kNone has every modifier off.
constexpr BrowserModifiers kNone{}, kShift{.shift = true}, kCtrl{.ctrl = true}, kAlt{.alt = true};
constexpr BrowserModifiers kAltGraph{.altGraph = true}, kCtrlAlt{.ctrl = true, .alt = true};
// Ext makes a key with no character, only a scan code; Ch makes a character with scan code 0.
constexpr Key Ext(int scan) { return Key{0, static_cast<uint8_t>(scan)}; }
constexpr Key Ch(int ch) { return Key{static_cast<uint8_t>(ch), 0}; }

// code is the key's place on the keyboard, and key is what the layout and Num Lock make of it. pc
// lists the PC keys produced, which may be several or none.
struct Case {
    std::string code;
    std::string key;
    BrowserModifiers modifiers;
    std::vector<Key> pc;
    const char* why;
};

// Ctrl with a letter follows `key`, so the AZERTY row maps KeyQ typing 'a' to 1. The keypad rows
// likewise tell digits from movement by `key` alone. A character beyond ASCII becomes its code
// page 437 byte, é giving 130. When the code page lacks it, it becomes its transliteration, one
// key per letter. AltGr and Ctrl with Alt both type the character shown. An empty list leaves the
// key to the browser.
TEST(BrowserKeys, KeyboardEventsBecomeThePcsKeys) {
    // clang-format off
    const Case kCases[] = {
        {"ArrowUp", "ArrowUp", kNone, {keys::Up}, "the cursor keys"},
        {"ArrowLeft", "ArrowLeft", kCtrl, {Ext(115)}, "Ctrl with a cursor key"},
        {"PageDown", "PageDown", kAlt, {Ext(161)}, "Alt with a cursor key"},
        {"Insert", "Insert", kNone, {keys::Ins}, "Ins"},
        {"Delete", "Delete", kNone, {keys::Del}, "Del"},
        {"F1", "F1", kNone, {keys::F1}, "F1"},
        {"F1", "F1", kCtrl, {keys::CtrlF1}, "Ctrl-F1, the help's index"},
        {"F1", "F1", kShift, {keys::ShiftF1}, "Shift-F1"},
        {"F10", "F10", kAlt, {Ext(113)}, "Alt-F10"},
        {"F12", "F12", kNone, {Ext(134)}, "F12"},
        {"Tab", "Tab", kShift, {keys::ShiftTab}, "Shift-Tab"},
        {"Enter", "Enter", kNone, {keys::Enter}, "Enter"},
        {"NumpadEnter", "Enter", kNone, {keys::Enter}, "the keypad's Enter"},
        {"Escape", "Escape", kNone, {keys::Esc}, "Esc"},
        {"Backspace", "Backspace", kNone, {keys::Backspace}, "Backspace"},
        {"Space", " ", kNone, {keys::Space}, "the space bar types a blank"},
        {"KeyA", "a", kNone, {Ch('a')}, "a letter"},
        {"KeyA", "A", kShift, {Ch('A')}, "a capital"},
        {"KeyC", "c", kCtrl, {Ch(3)}, "Ctrl and a letter is its control code"},
        {"KeyQ", "a", kCtrl, {Ch(1)}, "by the letter the layout gives the key (AZERTY's A)"},
        {"KeyX", "x", kAlt, {Ext(45)}, "Alt and a letter is its scan code"},
        {"Digit1", "1", kAlt, {Ext(120)}, "Alt and a digit"},
        {"Numpad8", "8", kNone, {Ch('8')}, "the keypad with Num Lock types digits"},
        {"Numpad8", "ArrowUp", kNone, {keys::Up}, "the keypad without Num Lock moves"},
        {"KeyE", "é", kNone, {Ch(130)}, "a letter of code page 437"},
        {"", "½", kNone, {Ch(171)}, "typed text without a key's place"},
        {"KeyQ", "@", kAltGraph, {Ch('@')}, "AltGr types what the key shows"},
        {"KeyQ", "@", kCtrlAlt, {Ch('@')}, "as Ctrl with Alt does on some systems"},
        {"KeyE", "€", kAltGraph, {Ch('E'), Ch('U'), Ch('R')}, "what code page 437 lacks, transliterated"},
        {"Digit1", "1", kCtrl, {}, "Ctrl and a digit: the browser's"},
        {"Minus", "-", kCtrl, {}, "Ctrl and a sign: the browser's zoom"},
        {"ShiftLeft", "Shift", kShift, {}, "a lone modifier"},
        {"BracketLeft", "Dead", kNone, {}, "a dead key waits for its letter"},
        {"MetaLeft", "Meta", kNone, {}, "the system's key"},
    };
    // clang-format on
    for (const Case& c : kCases) EXPECT_EQ(PcKeysOfBrowserKey(c.code, c.key, c.modifiers), c.pc) << c.why;
}

}  // namespace
}  // namespace velmor
