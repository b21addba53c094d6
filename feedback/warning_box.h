#pragma once
#include "feedback/feedback.h"

namespace velmor {

// Miss Take's speech: lines 1 to 5 (up to the first empty one), cut short by Esc.
void WarningBox(Feedback& fb, const TextLines& lines);

}  // namespace velmor
