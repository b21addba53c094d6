#pragma once
// What the terminal's keys are as PC keys: a character, or 0 and a scan code.
#include <optional>
#include <string_view>
#include <vector>

#include "platform/key.h"

namespace velmor {

// A key code that ncurses reports for a function or cursor key (KEY_UP, KEY_F(25)...);
// none for keys the PC keyboard does not have.
std::optional<Key> PcKeyOfKeyCode(int keyCode);

// A key that ncurses knows only by its terminfo name, such as kLFT5 for Ctrl-Left.
std::optional<Key> PcKeyOfKeyName(std::string_view name);

// A typed character: code page 437 characters as they are, Delete (127) as Backspace, another
// character as the keys of its transliteration (Ł as L, € as E, U, R); none for a character
// that has neither.
std::vector<Key> PcKeysOfCharacter(char32_t ch);

}  // namespace velmor
