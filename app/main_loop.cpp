// Start-up and the main loop: the opening picture and tune, then the main screen again and
// again, each pass running the stage the user picks.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

#include "app/main_menu.h"
#include "app/run_velmor.h"
#include "feedback/player.h"
#include "help/help_engine.h"
#include "platform/cp437.h"
#include "platform/numbers.h"
#include "stages/session/earlier_work.h"
#include "stages/shared/screen_image.h"
#include "stages/shared/stage_screen.h"
#include "stages/stages.h"
#include "ui/screen.h"
#include "ui/side_menu.h"

namespace velmor {
namespace {

constexpr int kIntroductionRow = 4;  // line i stands on row i + 3
constexpr int kIntroductionColumn = 39;
constexpr int kNameBoxRow = 22;
constexpr int kFirstPause = 18;   // ticks before the tune
constexpr int kSecondPause = 36;  // ticks after it

// MessageLines 1 to 16 of the main screen. Lines 7 to 9 open the sentence that line 10 goes on with.
constexpr std::array<std::string_view, 16> kIntroduction{
    "Velmor is a Brainstorming Program to",
    "assist you in dreaming up ideas to",
    "start your own business 'on a shoe-",
    "string', based on the tangible and",
    "intangible assets you already have.",
    "",
    "It is built on Charles S. Whiting's",
    "forced-relationship technique (random",
    "pairing of unrelated items), through",
    "which your tangible and intangible",
    "assets are randomly combined and",
    "presented in pairs to form the basis",
    "for the easy and pleasant generation",
    "of creative New Business ideas.",
    "",
    "This program is dedicated to:",
};

// A stage runs to its end and never ends the run.
template <void (*Stage)(App&)>
bool Then(App& app) {
    Stage(app);
    return false;
}

void ShowIntroduction(App& app) {
    for (size_t i = 0; i < kIntroduction.size(); ++i) {
        int line = static_cast<int>(i) + 1;
        app.MessageLines[line] = kIntroduction[i];
        VideoPrint(app, app.MessageLines[line], kIntroductionRow + static_cast<int>(i), kIntroductionColumn,
                   kStageAttribute);
    }
}

void DrawMainScreen(App& app) {
    app.setHelpTopic(HelpTopic::MainMenu);
    app.SetColor(kStageForeground, kStageBackground, Colour::Red);
    app.ClearScreen();
    DrawStageBorder(app);
    ShowIntroduction(app);
    ShowNameBox(app, app.UserFullName, kNameBoxRow);
}

// Offers the items with `nextItem` marked; returns the item chosen, 0 for Esc.
int ChooseFromMainMenu(App& app, const MainMenu& menu) {
    for (int k = 1; k <= kMainMenuItems; ++k) {
        app.MenuItems[k] = menu[k - 1].text;
        app.MenuHotPositions[k] = 1;
    }
    // The look is the menus' own (SideMenuOptions' defaults); the main menu is taller and wider.
    return SideMenu(app, {.bottom = 24,
                          .right = 34,
                          .title = " MAIN MENU  F1= Help ",
                          .items = app.MenuItems,
                          .itemCount = kMainMenuItems,
                          .hotPositions = app.MenuHotPositions,
                          .defaultItem = app.nextItem});
}

// The table behind VelmorMainMenu(): each row names its MenuItem, so the build checks that the
// rows stand in MenuItem's order and a reordered table cannot send an item to another's stage.
struct MenuRow {
    MenuItem item;
    std::string_view text;
    bool (*action)(App&);
};

constexpr std::array<MenuRow, kMainMenuItems> kMenuRows{{
    {MenuItem::LoadSession, "Load previous session", Then<LoadSession>},
    {MenuItem::GoalAndCriteria, "Goal & criteria setting", Then<GoalAndCriteria>},
    {MenuItem::AssetsInput, "Assets input", Then<AssetsInput>},
    {MenuItem::IdeaGeneration, "Idea Generation", Then<IdeaGeneration>},
    {MenuItem::ChooseIdeas, "Choose ideas to evaluate", Then<IdeaSelection>},
    {MenuItem::Evaluation, "Evaluation ", Then<Evaluation>},
    {MenuItem::FinalResults, "Final results", Then<FinalResults>},
    {MenuItem::SaveSession, "Save this session", Then<SaveSession>},
    {MenuItem::PrintReport, "Print report", Then<PrintReport>},
    {MenuItem::Quit, "Quit Velmor", QuitProgram},
}};

constexpr bool RowsInMenuOrder() {
    for (size_t i = 0; i < kMenuRows.size(); ++i)
        if (static_cast<size_t>(kMenuRows[i].item) != i + 1) return false;
    return true;
}
static_assert(RowsInMenuOrder(), "the main menu's rows must follow MenuItem's order");

// After item k the menu offers k + 1 (item 10 stays on 10); after Esc, item 1. A stage steers
// this by leaving the item before the one to offer in menuChoice.
int NextItemAfter(int menuChoice) { return std::clamp(menuChoice + 1, 1, kMainMenuItems); }

}  // namespace

const MainMenu& VelmorMainMenu() {
    static const MainMenu menu = [] {
        MainMenu rows;
        for (size_t i = 0; i < kMenuRows.size(); ++i) rows[i] = {kMenuRows[i].text, kMenuRows[i].action};
        return rows;
    }();
    return menu;
}

void StartUp(App& app) {
    app.SetColor(Colour::LightGrey, Colour::Black);
    app.ClearScreen();
    InstallHelpEngine(app, HelpParameters{}, app.settings.dataDir);
    app.UserFullName = app.UserFirstName + " " + app.UserLastName;
    app.SetColor(Colour::LightGrey, Colour::Black);
    app.ClearScreen();
    // The opening picture invites F1: it gets a welcome topic of its own, since the final
    // results keep topic 0, the value the help context has before any screen sets it.
    app.setHelpTopic(HelpTopic::Opening);
    ShowScreenImage(app, "VELMOR1.SCR");
    WaitTicks(app, kFirstPause);
    PlayOpeningTune(app);
    WaitTicks(app, kSecondPause);
    FlushKeyboard(app);  // no key typed during the opening reaches the menu
    WipeToBlue(app);
    app.nextItem = static_cast<int>(MenuItem::LoadSession);
}

void MainLoop(App& app, const MainMenu& menu) {
    for (bool first = true;; first = false) {
        DrawMainScreen(app);
        if (first) TellOfEarlierWork(app);
        app.menuChoice = ChooseFromMainMenu(app, menu);
        if (app.menuChoice >= 1 && app.menuChoice <= kMainMenuItems) {
            if (menu[app.menuChoice - 1].action(app)) return;
        }
        app.nextItem = NextItemAfter(app.menuChoice);
    }
}

void RunVelmor(App& app) {
    app.machine.setCloseHook([&app] { AnswerCloseRequest(app); });
    try {
        StartUp(app);
        MainLoop(app, VelmorMainMenu());
    } catch (const QuitConfirmed&) {
        // the user confirmed quitting through the window's close button
    }
    app.machine.setCloseHook(nullptr);
    UninstallHelpEngine(app);  // the run is over: F1 and Ctrl-F1 are ordinary keys again
}

void ShowNameBox(App& app, const std::string& text, int row) {
    int n = static_cast<int>(text.size());
    int column = RoundHalfEven((115.0 - n) / 2.0 - 1.0);
    std::string line = Glyphs(static_cast<size_t>(n) + 2, glyph::Horizontal);
    std::string side = Glyphs(1, glyph::Vertical);
    app.MoveCursor(row - 1, column, false);
    app.PrintText(Glyphs(1, glyph::TopLeft) + line + Glyphs(1, glyph::TopRight));
    app.PrintAt(row, column, side + " " + text + " " + side);
    app.PrintAt(row + 1, column, Glyphs(1, glyph::BottomLeft) + line + Glyphs(1, glyph::BottomRight));
}

}  // namespace velmor
