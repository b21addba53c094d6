#pragma once
#include <span>
#include <string>

#include "ui/console.h"
#include "ui/screen.h"

namespace velmor {

// Whether the side menu frames its buttons (with the title in the frame's top line).
enum class SideMenuFrame { None, Drawn };

// The push-button menu of the main screen and the stage sub-menus. Lists are numbered from 1
// (entry 0 is not used). Item k sits on row top + 2k. The defaults are the look and place of
// Velmor's sub-menus: light grey buttons on red in a yellow frame on green, the marked item in
// white, hot letters in yellow, other keys ignored.
struct SideMenuOptions {
    int top = 2;
    int left = 3;
    int bottom = 10;
    int right = 33;
    std::string title;  // set into the top frame line; empty: none
    std::span<const std::string> items;
    int itemCount = 0;
    std::span<const int> hotPositions;  // position (from 1) of each item's hot letter
    Colour frameFg = Colour::Yellow;
    Colour frameBg = Colour::Green;
    Colour itemFg = Colour::LightGrey;
    Colour itemBg = Colour::Red;  // Black also leaves out the buttons' shadows
    Colour selectedFg = Colour::White;
    Colour hotFg = Colour::Yellow;
    SideMenuFrame drawFrame = SideMenuFrame::Drawn;
    Shadow frameShadow = Shadow::None;
    BadKey beepOnBadKey = BadKey::Ignored;
    int defaultItem = 1;  // marked when the menu opens; 0: none
};

// Draws the menu over the screen (nothing is saved under it) and returns the chosen item
// (1 to itemCount), or 0 for Esc. Up and Down wrap around; a hot letter, in either case,
// chooses at once. The menu stays drawn, with the chosen item marked.
int SideMenu(Console& con, const SideMenuOptions& options);

}  // namespace velmor
