#pragma once
#include <string>

#include "platform/cp437.h"
#include "ui/console.h"

namespace velmor {

// The fill character of a field's empty part.
constexpr uint8_t kEditFill = glyph::LightShade;

// The single-line edit field: drawn at the cursor in the current colours, `maximum` cells wide,
// the empty part shaded; edited with the cursor keys until Enter, which returns the text.
// Typing always inserts; a full field ignores further characters silently. A text handed in
// longer than `maximum` is cut to `maximum` first, so the field never holds more than it shows.
// On return the cursor is visible at the editing position.
// Letters: printable ASCII; a file name also takes the letters of code page 437 (128 to 254).
enum class EditLetters { Ascii, CodePage437 };
void EditLine(Console& con, std::string& text, int maximum, EditLetters letters = EditLetters::Ascii);

}  // namespace velmor
