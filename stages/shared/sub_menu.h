#pragma once
// The small menus of the stages: goal and criteria, assets, and the report menu share one look
// (a side menu over rows 2 to 10 in yellow on green with red buttons) and, for the first two,
// one loop (two entry screens and "Back to Main Menu").
#include <array>
#include <span>
#include <string>
#include <string_view>

#include "stages/run/app.h"

namespace velmor {

// The side menu of a stage's small menu, marking `defaultItem`; 0 for Esc.
int StageSideMenu(App& app, const std::string& title, std::span<const std::string> items,
                  std::span<const int> hotPositions, int itemCount, int defaultItem);

struct TwoScreenMenu {
    std::string title;
    std::array<std::string_view, 3> items;  // two screens, then "Back to Main Menu"
    std::array<void (*)(App&), 2> screens;
};

// Runs the menu until "Back to Main Menu": after a screen the next entry is offered, Esc brings
// the menu back on its first entry, and leaving wipes the screen blue.
void RunTwoScreenMenu(App& app, const TwoScreenMenu& menu);

}  // namespace velmor
