#pragma once
// What the window's keys are as PC keys: the same codes the terminal backend delivers, with
// every modifier the PC keyboard has.

#include <optional>
#include <string_view>
#include <vector>

#include "platform/key.h"
#include "platform/sdl.h"

namespace velmor {

// A pressed key that typed text does not carry: function keys, the cursor block, Enter, Esc,
// Tab, Backspace, letters with Ctrl, letters and digits with the left Alt. None for keys that
// arrive as text (AltGr's characters among them) or that the PC keyboard lacks.
std::optional<Key> PcKeyOfSdlKey(SDL_Keycode code, Uint16 modifiers);

// Typed text (UTF-8, from SDL's text input) as code page 437 keys; characters that code page
// 437 lacks as their transliteration, or dropped where they have none.
std::vector<Key> PcKeysOfText(std::string_view utf8);

}  // namespace velmor
