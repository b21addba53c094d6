#pragma once
// What the browser's key presses are as PC keys: the same codes the window delivers, through
// the window's own key table, with every modifier the PC keyboard has.
#include <optional>
#include <string_view>
#include <vector>

#include "platform/key.h"

namespace velmor {

// The modifiers of a key press, as KeyboardEvent tells them.
struct BrowserModifiers {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
    bool altGraph = false;  // AltGr: a letter with it types the character it shows
};

// A key press as KeyboardEvent gives it: `code` names the key's place ("ArrowUp", "F1",
// "KeyA", "Numpad8"), `key` what it means in the user's layout ("a", "é", "ArrowUp", "Shift").
// A character code page 437 lacks gives the keys of its transliteration (€ as E, U, R). None
// for a key that Velmor does not take (a lone modifier, a dead key, Ctrl with a digit), whose
// default action the page then leaves to the browser.
std::vector<Key> PcKeysOfBrowserKey(std::string_view code, std::string_view key, BrowserModifiers modifiers);

}  // namespace velmor
