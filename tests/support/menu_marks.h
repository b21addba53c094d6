#pragma once
// Reads side menus off the screen: which item carries the mark "►".
#include "platform/text_page.h"

namespace velmor::test {

// The item k (1 to itemCount) whose button begins with "►" at row top + 2k, column left + 2;
// 0 when no item is marked, -1 when more than one is.
inline int MarkedMenuItem(const TextPage& page, int top, int left, int itemCount) {
    constexpr uint8_t kMark = 16;
    int marked = 0;
    for (int k = 1; k <= itemCount; ++k) {
        if (page.ch(top + 2 * k, left + 2) != kMark) continue;
        if (marked != 0) return -1;
        marked = k;
    }
    return marked;
}

// The main menu: frame from row 2, column 3, ten items.
inline int MarkedMainMenuItem(const TextPage& page) { return MarkedMenuItem(page, 2, 3, 10); }

// The sub-menus of goal and criteria and of assets input: frame from row 2, column 3, three
// entries.
inline int MarkedSubMenuEntry(const TextPage& page) { return MarkedMenuItem(page, 2, 3, 3); }

}  // namespace velmor::test
