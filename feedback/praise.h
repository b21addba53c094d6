#pragma once
#include <string>

#include "feedback/feedback.h"

namespace velmor {

// The one-row entry field that the praise line replaces, as the idea generation places it.
struct FieldPlace {
    int row;
    int column;
    int width;
};

// Praise for the idea count just reached (10, 20, ... 190, 195, 200): the line, its sound and a
// pause that a key cuts short (the key is discarded). At 200 the screen is wiped afterwards.
// Other counts: nothing.
void PraiseMilestone(Feedback& fb, const std::string& name, int count, const FieldPlace& field);
// The praise line for a milestone over the blanked field, in yellow on red.
void ShowPraise(Feedback& fb, const std::string& name, int count, const FieldPlace& field);
// A red box with lines 1 to 5 that stays about 7 seconds or until a key.
void NoticeBox(Feedback& fb, const TextLines& lines);
void MaximumIdeasNotice(Feedback& fb);

}  // namespace velmor
