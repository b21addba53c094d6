#pragma once
#include "feedback/feedback.h"

namespace velmor {

// The notice for a weight or rating outside 1 to 9: the sound effect, then an OK box.
void RatingRangeBox(Feedback& fb);

}  // namespace velmor
