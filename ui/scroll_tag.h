#pragma once
#include <cstdint>
#include <span>
#include <string>

#include "ui/console.h"
#include "ui/screen.h"

namespace velmor {

// The tag list (ideas to evaluate).
struct ScrollTagOptions {
    std::string title;
    int top = 3;
    int left = 11;
    int rows = 14;        // list rows visible at once
    int width = 58;       // outer width of the window
    std::string caption;  // the line under the list that tells how to accept
    int hotPosition = 1;  // the accept letter inside the caption
    Colour normalFg = Colour::Yellow;
    Colour normalBg = Colour::Green;
    Colour selectedFg = Colour::Black;
    Colour selectedBg = Colour::LightGrey;  // also the accept letter's colour
    Colour titleFg = Colour::Yellow;
    Shadow shadow = Shadow::Cast;
    BadKey beepOnBadKey = BadKey::Beep;
    // Most entries that may carry a mark at once; a further tag is refused with the bad-key
    // beep. 0: no limit.
    int maxTags = 0;
};

// Opens the list over the screen on a save buffer of its own. Space toggles the mark under the
// bar and moves on; Enter or the accept letter (either case) closes keeping the marks; Esc
// closes clearing them all; a character jumps to the first entry that begins with it, upper-cased.
// `items` and `tags` are numbered from 1 (a mark of 1 is a tag); items come back without leading
// and trailing blanks. Returns the number of tags.
int ScrollTag(Console& con, const ScrollTagOptions& options, std::span<std::string> items, int count,
              std::span<int16_t> tags);

}  // namespace velmor
