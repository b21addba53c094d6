#pragma once
#include <cstdint>
#include <span>
#include <string>

#include "ui/console.h"

namespace velmor {

// The tag list (ideas to evaluate).
struct ScrollTagOptions {
    std::string title;
    int top = 3;
    int left = 11;
    int rows = 14;
    int width = 58;
    std::string caption;
    int hotPosition = 1;
    int normalFg = 14;
    int normalBg = 2;
    int selectedFg = 0;
    int selectedBg = 7;
    int titleFg = 14;
    int shadow = 1;
    int useMouse = 0;
    int beepOnBadKey = 1;
    // Most entries that may carry a mark at once; a further tag is refused with the bad-key
    // beep. 0: no limit.
    int maxTags = 0;
};

// `items` and `tags` are numbered from 1; items come back trimmed. Returns the number of tags.
int ScrollTag(Console& con, const ScrollTagOptions& options, std::span<std::string> items, int count,
              std::span<int16_t> tags);

}  // namespace velmor
