#include "feedback/rating_range_box.h"

#include "feedback/player.h"
#include "ui/choose_box.h"

namespace velmor {

void RatingRangeBox(Feedback& fb) {
    SoundEffect(fb);
    // Both lines are 43 characters: the box spans rows 7 to 12 and columns 18 to 62.
    OkBox(fb, {.top = 7,
               .left = 18,
               .line1 = " Your rating MUST be within the 1-9 range! ",
               .line2 = "        Press ENTER to resume input        ",
               .buttonText = "OK"});
}

}  // namespace velmor
