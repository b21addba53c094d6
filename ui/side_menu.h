#pragma once
#include <span>
#include <string>

#include "ui/console.h"

namespace velmor {

// The push-button menu of the main screen and the stage sub-menus. Lists are numbered from 1
// (entry 0 is not used).
struct SideMenuOptions {
    int top = 2;
    int left = 3;
    int bottom = 10;
    int right = 33;
    std::string title;
    std::span<const std::string> items;
    int itemCount = 0;
    std::span<const int> hotPositions;
    int frameFg = 14;
    int frameBg = 2;
    int itemFg = 7;
    int itemBg = 4;
    int selectedFg = 15;
    int hotFg = 14;
    int drawFrame = 1;
    int frameShadow = 0;
    int useMouse = 0;
    int beepOnBadKey = 0;
    int defaultItem = 1;
};

// Returns the chosen item (1 to itemCount), or 0 for Esc.
int SideMenu(Console& con, const SideMenuOptions& options);

}  // namespace velmor
