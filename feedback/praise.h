#pragma once
#include <string>

#include "feedback/feedback.h"

namespace velmor {

// Praise for the idea count just reached (10, 20, ... 190, 195, 200): the line, its sound and a
// pause that a key cuts short (the key is discarded). At 200 the screen is wiped afterwards.
// Other counts: nothing.
void PraiseMilestone(Feedback& fb, const std::string& name, int count);
// The praise line for a milestone over the idea field (row 20, from column 18), in yellow on red.
void ShowPraise(Feedback& fb, const std::string& name, int count);
// A red box with lines 1 to 5 that stays about 7 seconds or until a key.
void NoticeBox(Feedback& fb, const TextLines& lines);
void MaximumIdeasNotice(Feedback& fb);

}  // namespace velmor
