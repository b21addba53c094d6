// Item 3 of the main menu: a sub-menu with one entry screen for the tangible assets and one
// for the intangible assets. Entries are only ever appended, up to 100 per list.
#include <array>
#include <string>
#include <string_view>

#include "feedback/player.h"
#include "platform/numbers.h"
#include "stages/shared/command_words.h"
#include "stages/shared/stage_screen.h"
#include "stages/shared/sub_menu.h"
#include "stages/stages.h"
#include "ui/edit_line.h"
#include "ui/list_window.h"
#include "ui/screen.h"

namespace velmor {
namespace {

using AssetEntries = std::array<std::string, Session::kMaxTangibles + 1>;
static_assert(Session::kMaxTangibles == Session::kMaxIntangibles, "both lists share one entry screen");

constexpr int kEntryWidth = Session::kAssetWidth;  // the entry field and every counter, warning and maximum line
constexpr int kWarningMargin = 5;                  // the red warning shows when this many entries are left
constexpr int kMaximumPause = 100;                 // ticks the maximum message stays unless a key is pressed
// The counter line is yellow on green; the warning and the maximum lines take the warning look.
constexpr Colour kCounterForeground = Colour::Yellow;
constexpr Colour kCounterBackground = Colour::Green;

struct PromptLine {
    int row;
    int column;
    std::string_view text;
};

// What tells the tangibles screen from the intangibles screen.
struct AssetScreen {
    HelpTopic helpTopic;
    std::array<PromptLine, 3> prompts;  // the help topic is set before the third
    std::string_view beforeCount;       // the counter line: this, the count in 3 characters, afterCount
    std::string_view afterCount;
    std::string_view warning;  // replaces the counter line when 5 entries are left
    std::string_view maximum;  // shown when the list is full
    ListKind window;
    AssetEntries Session::*entries;
    int Session::*count;
    int limit;
};

constexpr AssetScreen kTangibles{
    .helpTopic = HelpTopic::TangibleAssets,
    .prompts = {{{14, 21, "Please enter your tangible assets below"},
                 {15, 23, "When finished, please enter (S)TOP"},
                 {17, 21, "Enter (L)ist to see tangibles. F1= help"}}},
    .beforeCount = " ",
    .afterCount = " tangible assets entered (max. 100)  ",
    .warning = "   Attention: only 5 tangibles to go!    ",
    .maximum = " Maximum no. of tangibles (100) entered! ",
    .window = ListKind::Tangibles,
    .entries = &Session::tangibles,
    .count = &Session::tangibleCount,
    .limit = Session::kMaxTangibles,
};

constexpr AssetScreen kIntangibles{
    .helpTopic = HelpTopic::IntangibleAssets,
    .prompts = {{{14, 20, "Please enter your INtangible assets below"},
                 {15, 23, "When finished, please enter (S)TOP"},
                 {17, 20, "Enter (L)IST to see INtangibles. F1= help"}}},
    .beforeCount = "",
    .afterCount = " intangible assets entered (max. 100) ",
    .warning = "  Attention: only 5 intangibles to go!   ",
    .maximum = "Maximum no. of intangibles (100) entered!",
    .window = ListKind::Intangibles,
    .entries = &Session::intangibles,
    .count = &Session::intangibleCount,
    .limit = Session::kMaxIntangibles,
};

// The counter, warning and maximum lines all cover the same 41 cells.
constexpr bool LinesFit(const AssetScreen& screen) {
    return screen.beforeCount.size() + 3 + screen.afterCount.size() == kEntryWidth &&
           screen.warning.size() == kEntryWidth && screen.maximum.size() == kEntryWidth;
}
static_assert(LinesFit(kTangibles) && LinesFit(kIntangibles));

constexpr std::array kAssetCommands{
    CommandWord{"LIST", EntryCommand::List},
    CommandWord{"L", EntryCommand::List},
    CommandWord{"STOP", EntryCommand::Stop},
    CommandWord{"S", EntryCommand::Stop},
};

void PrintLine(App& app, Colour foreground, Colour background, std::string_view text) {
    app.SetColor(foreground, background);
    app.PrintAt(21, 20, text);
}

void ShowCounter(App& app, const AssetScreen& screen, int count) {
    if (count == screen.limit - kWarningMargin) {
        PrintLine(app, kWarningForeground, kWarningBackground, screen.warning);
        SoundEffect(app);
        return;
    }
    PrintLine(app, kCounterForeground, kCounterBackground,
              std::string(screen.beforeCount) + RightAligned3(count) + std::string(screen.afterCount));
}

// The list is full: the field is blanked and the red message stays a while.
void ShowMaximum(App& app, const AssetScreen& screen) {
    DrawBox(app, Box{18, 20, 19, 60}, kStageAttribute, Frame::Blank, Shadow::None);
    PrintLine(app, kWarningForeground, kWarningBackground, screen.maximum);
    SoundEffect(app);
    WaitTicks(app, kMaximumPause);
    FlushKeyboard(app);
    app.SetColor(kStageForeground, kStageBackground);
}

// Asks for entries until STOP or until the list is full.
void EntryScreen(App& app, const AssetScreen& screen) {
    Session& session = app.session;
    AssetEntries& entries = session.*screen.entries;
    int& count = session.*screen.count;
    session.sessionSaved = false;

    DrawBox(app, Box{12, 18, 22, 62}, kStageAttribute, Frame::Double, Shadow::Cast);
    VideoPrint(app, screen.prompts[0].text, screen.prompts[0].row, screen.prompts[0].column, kStageAttribute);
    VideoPrint(app, screen.prompts[1].text, screen.prompts[1].row, screen.prompts[1].column, kStageAttribute);
    app.setHelpTopic(screen.helpTopic);
    VideoPrint(app, screen.prompts[2].text, screen.prompts[2].row, screen.prompts[2].column, kStageAttribute);

    while (count < screen.limit) {
        ShowCounter(app, screen, count);
        std::string text;
        app.SetColor(kStageForeground, kStageBackground);
        app.MoveCursor(19, 20);
        EditLine(app, text, kEntryWidth);
        switch (CommandOf(text, kAssetCommands)) {
            case EntryCommand::List: ListWindow(app, app.WindowSaveArea, screen.window, entries, count); continue;
            case EntryCommand::Stop: WipeToBlue(app); return;
            default: break;
        }
        if (text.size() < kShortestEntry) continue;
        entries[++count] = text;
    }
    ShowMaximum(app, screen);
}

void TangiblesScreen(App& app) { EntryScreen(app, kTangibles); }
void IntangiblesScreen(App& app) { EntryScreen(app, kIntangibles); }

}  // namespace

void AssetsInput(App& app) {
    RunTwoScreenMenu(app, {.title = " ASSETS INPUT  F1= Help ",
                           .items = {"Tangible Assets input", "Intangible Assets input ", "Back to Main Menu"},
                           .screens = {TangiblesScreen, IntangiblesScreen}});
}

}  // namespace velmor
