/*
 * Gives the stages' small menus one side-menu look and runs the two-screen menus: each round
 * redraws the border and entries, takes a choice, then runs that entry's screen, shows the menu
 * again on Esc, or wipes and leaves.
 */
#include "stages/shared/sub_menu.h"

#include "stages/shared/stage_screen.h"
#include "ui/screen.h"
#include "ui/side_menu.h"

namespace velmor {
namespace {

// The side menu's number for the third entry, "Back to Main Menu"; choices count from 1.
constexpr int kBackToMainMenu = 3;

}  // namespace

int StageSideMenu(App& app, const std::string& title, std::span<const std::string> items,
                  std::span<const int> hotPositions, int itemCount, int defaultItem) {
    // The menus' own look (SideMenuOptions' defaults), over a shadow.
    return SideMenu(app, {.title = title,
                          .items = items,
                          .itemCount = itemCount,
                          .hotPositions = hotPositions,
                          .frameShadow = Shadow::Cast,
                          .defaultItem = defaultItem});
}

void RunTwoScreenMenu(App& app, const TwoScreenMenu& menu) {
    WipeToBlue(app);
    int defaultItem = 1;
    for (;;) {
        app.setHelpTopic(HelpTopic::SubMenu);
        DrawStageBorder(app);
        DrawRightMarker(app);
        for (size_t k = 0; k < menu.items.size(); ++k) {
            app.MenuItems[k + 1] = menu.items[k];
            app.MenuHotPositions[k + 1] = 1;
        }
        int choice = StageSideMenu(app, menu.title, app.MenuItems, app.MenuHotPositions,
                                   static_cast<int>(menu.items.size()), defaultItem);
        if (choice == kBackToMainMenu) {
            WipeToBlue(app);
            return;
        }
        if (choice == 0) {  // Esc does not leave: the menu comes back on its first entry
            defaultItem = 1;
            continue;
        }
        // Choice 1 or 2 runs screens[0] or screens[1]; the next round marks the entry after it, so
        // 2 after the first screen and 3, Back, after the second.
        menu.screens[choice - 1](app);
        defaultItem = choice + 1;
    }
}

}  // namespace velmor
