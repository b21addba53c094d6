#pragma once
#include <string>

#include "ui/console.h"

namespace velmor {

// The single-line edit field: drawn at the cursor in the current colours, `maximum` cells wide,
// the empty part shaded; edited with the cursor keys until Enter, which returns the text.
void EditLine(Console& con, std::string& text, int maximum);

}  // namespace velmor
