#pragma once
// The main menu as data: the ten items, what each one runs, and the loop that offers them.
// RunVelmor uses Velmor's own table; tests hand the loop a table of their own actions to watch
// how the menu steers from one item to the next.
#include <array>
#include <functional>
#include <string_view>

#include "stages/run/app.h"
#include "stages/shared/menu_item.h"

namespace velmor {

// What choosing an item does. Returns true when the run is to end (a confirmed quit).
using MainMenuAction = std::function<bool(App&)>;

struct MainMenuItem {
    std::string_view text;
    MainMenuAction action;
};

// Items 1 to 10 in menu order (the array's index 0 is item 1).
using MainMenu = std::array<MainMenuItem, kMainMenuItems>;

// Velmor's main menu: load, goal and criteria, assets, ideas, choosing, evaluation, results,
// save, report, quit.
const MainMenu& VelmorMainMenu();

// The opening: clean screen, pop-up help, the user's full name, the picture, the tune and the
// two pauses whose keys are all thrown away.
void StartUp(App& app);

// Draws the main screen and runs the chosen item, again and again, until an item's action
// returns true.
void MainLoop(App& app, const MainMenu& menu);

}  // namespace velmor
