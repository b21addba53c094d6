// The main screen: start-up, the introduction, the name box, the menu and how it moves on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/main_menu.h"
#include "app/run_velmor.h"
#include "stages/shared/stage_screen.h"
#include "support/headless.h"
#include "support/menu_marks.h"
#include "support/named_values.h"
#include "support/screen_picture.h"

namespace velmor {
namespace {

using test::Headless;
using test::HelpTopicOf;
using test::MarkedMainMenuItem;
using test::MarkedSubMenuEntry;
using test::ScreenAttributes;
using test::ScreenPicture;

constexpr uint8_t kBlockFull = 219;
constexpr uint8_t kCornerTopLeft = 218, kCornerTopRight = 191, kCornerBottomLeft = 192, kCornerBottomRight = 217;
constexpr uint8_t kLine = 196, kSide = 179;

// The main screen's colours: the frame red on blue, the introduction yellow on blue, the menu
// yellow on green, its buttons light grey on red with their hot letters yellow, the marked one
// white on red, and the buttons' shadows.
// clang-format off
const test::AttributeLegend kLegend{
    {'r', Attribute(Colour::Red, Colour::Blue)},    {'y', kStageAttribute},
    {'g', Attribute(Colour::Yellow, Colour::Green)}, {'b', Attribute(Colour::LightGrey, Colour::Red)},
    {'h', Attribute(Colour::Yellow, Colour::Red)},   {'w', kWarningAttribute},
    {'s', Attribute(Colour::Black, Colour::Green)}};
// clang-format on

const std::vector<std::string> kItems{"Load previous session",
                                      "Goal & criteria setting",
                                      "Assets input",
                                      "Idea Generation",
                                      "Choose ideas to evaluate",
                                      "Evaluation ",
                                      "Final results",
                                      "Save this session",
                                      "Print report",
                                      "Quit Velmor"};

// Velmor from start-up for a user with these names; runs until the program waits for a key
// the script does not have. Returns true when the run ended by itself.
bool RunFromStart(Headless<App>& h, const std::string& first = "Ann", const std::string& last = "Lee") {
    h.app.UserFirstName = first;
    h.app.UserLastName = last;
    return h.run([&] { RunVelmor(h.app); });
}

// With no keys scripted, the run stops while the main menu waits, so RunFromStart returns false;
// everything below is checked at that wait.
TEST(MainScreen, BorderIntroductionAndDedicationInYellowOnBlue) {
    Headless<App> h;
    EXPECT_FALSE(RunFromStart(h));

    EXPECT_EQ(HelpTopicOf(h.app), HelpTopic::MainMenu);
    // The same border value is checked again after a stage returns to the menu; the quit tests
    // expect 0 once the run has ended.
    EXPECT_EQ(h.app.machine.border, 4);
    const std::vector<std::pair<int, std::string>> fixedLines{
        {1, "Velmor is a Brainstorming Program to"},  {2, "assist you in dreaming up ideas to"},
        {3, "start your own business 'on a shoe-"},   {4, "string', based on the tangible and"},
        {5, "intangible assets you already have."},   {6, ""},
        {10, "which your tangible and intangible"},   {11, "assets are randomly combined and"},
        {12, "presented in pairs to form the basis"}, {13, "for the easy and pleasant generation"},
        {14, "of creative New Business ideas."},      {15, ""},
        {16, "This program is dedicated to:"}};
    // Streaming the index names the MessageLines entry that failed, not just the text.
    for (const auto& [line, text] : fixedLines) EXPECT_EQ(h.app.MessageLines[line], text) << line;
    // The block frame in red on blue; the introduction from row 4, column 39, each line in
    // yellow on blue with nothing else in its row up to the frame; the menu; the name box.
    EXPECT_EQ(ScreenPicture(h.page(), {}), R"(
█▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀█
█ ┌───┤ MAIN MENU  F1= Help ├────┐                                             █
█ │                              │                                             █
█ │ ►Load previous session   ◄▄  │    Velmor is a Brainstorming Program to     █
█ │  ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀  │    assist you in dreaming up ideas to       █
█ │  Goal & criteria setting  ▄  │    start your own business 'on a shoe-      █
█ │  ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀  │    string', based on the tangible and       █
█ │  Assets input             ▄  │    intangible assets you already have.      █
█ │  ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀  │                                             █
█ │  Idea Generation          ▄  │    It is built on Charles S. Whiting's      █
█ │  ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀  │    forced-relationship technique (random    █
█ │  Choose ideas to evaluate ▄  │    pairing of unrelated items), through     █
█ │  ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀  │    which your tangible and intangible       █
█ │  Evaluation               ▄  │    assets are randomly combined and         █
█ │  ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀  │    presented in pairs to form the basis     █
█ │  Final results            ▄  │    for the easy and pleasant generation     █
█ │  ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀  │    of creative New Business ideas.          █
█ │  Save this session        ▄  │                                             █
█ │  ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀  │    This program is dedicated to:            █
█ │  Print report             ▄  │                                             █
█ │  ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀  │                  ┌─────────┐                █
█ │  Quit Velmor              ▄  │                  │ Ann Lee │                █
█ │  ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀  │                  └─────────┘                █
█ └──────────────────────────────┘                                             █
█▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄█
)");
    // Each letter is a kLegend attribute. An introduction row is 'y' only as far as its text runs,
    // so shorter lines leave more 'r' before the frame, and blank rows stay 'r' all across.
    EXPECT_EQ(ScreenAttributes(h.page(), {}, kLegend), R"(
rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr
rrggggggggggggggggggggggggggggggggrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr
rrggggggggggggggggggggggggggggggggrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr
rrggwhwwwwwwwwwwwwwwwwwwwwbbbwsgggrrrryyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyrrrrrr
rrgggssssssssssssssssssssssssssgggrrrryyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyrrrrrrrr
rrggbhbbbbbbbbbbbbbbbbbbbbbbbbsgggrrrryyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyrrrrrrr
rrgggssssssssssssssssssssssssssgggrrrryyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyrrrrrrrr
rrggbhbbbbbbbbbbbbbbbbbbbbbbbbsgggrrrryyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyrrrrrrr
rrgggssssssssssssssssssssssssssgggrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr
rrggbhbbbbbbbbbbbbbbbbbbbbbbbbsgggrrrryyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyrrrrrrr
rrgggssssssssssssssssssssssssssgggrrrryyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyrrrrr
rrggbhbbbbbbbbbbbbbbbbbbbbbbbbsgggrrrryyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyrrrrrr
rrgggssssssssssssssssssssssssssgggrrrryyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyrrrrrrrr
rrggbhbbbbbbbbbbbbbbbbbbbbbbbbsgggrrrryyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyrrrrrrrrrr
rrgggssssssssssssssssssssssssssgggrrrryyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyrrrrrr
rrggbhbbbbbbbbbbbbbbbbbbbbbbbbsgggrrrryyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyrrrrrr
rrgggssssssssssssssssssssssssssgggrrrryyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyrrrrrrrrrrr
rrggbhbbbbbbbbbbbbbbbbbbbbbbbbsgggrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr
rrgggssssssssssssssssssssssssssgggrrrryyyyyyyyyyyyyyyyyyyyyyyyyyyyyrrrrrrrrrrrrr
rrggbhbbbbbbbbbbbbbbbbbbbbbbbbsgggrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr
rrgggssssssssssssssssssssssssssgggrrrrrrrrrrrrrrrrrryyyyyyyyyyyrrrrrrrrrrrrrrrrr
rrggbhbbbbbbbbbbbbbbbbbbbbbbbbsgggrrrrrrrrrrrrrrrrrryyyyyyyyyyyrrrrrrrrrrrrrrrrr
rrgggssssssssssssssssssssssssssgggrrrrrrrrrrrrrrrrrryyyyyyyyyyyrrrrrrrrrrrrrrrrr
rrggggggggggggggggggggggggggggggggrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr
rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr
)");
}

// MessageLines entry n is drawn on screen row n + 3 from column 39; for example, entry 7 is on row
// 10. The same rule puts entry 16, the dedication, on row 19 in a later test.
TEST(MainScreen, IntroductionNamesTheTechniqueInThreeLinesThatRunOnIntoLineTen) {
    Headless<App> h;
    RunFromStart(h);
    std::string sentence;
    for (int line = 7; line <= 9; ++line) {
        const std::string& text = h.app.MessageLines[line];
        SCOPED_TRACE(text);
        EXPECT_FALSE(text.empty());
        EXPECT_LE(text.size(), 41u);  // columns 39 to 79
        EXPECT_EQ(h.text(line + 3, 39, static_cast<int>(text.size())), text);
        // Column 80 must still hold the frame block, so no line spills into the border.
        EXPECT_EQ(h.ch(line + 3, 80), kBlockFull);
        // Joining the lines with a blank lets a phrase split across rows still be found, such as
        // "(random" ending one line and "pairing" starting the next.
        sentence += text + " ";
    }
    // Entry 10 is appended because the sentence runs on into "which your tangible and intangible".
    sentence += h.app.MessageLines[10];
    EXPECT_NE(sentence.find("Charles S. Whiting's forced-relationship technique"), std::string::npos) << sentence;
    EXPECT_NE(sentence.find("random pairing of unrelated items"), std::string::npos) << sentence;
    EXPECT_NE(sentence.find("through which your tangible and intangible"), std::string::npos) << sentence;
}

// Start-up with no keys leaves the first item marked; MarkedMainMenuItem counts from 1.
TEST(MainScreen, MenuOfTenItemsWithTheFirstMarkedAndHotLettersLit) {
    Headless<App> h;
    RunFromStart(h);

    // Frame in yellow on green with the title set into its top line; no frame shadow. Buttons are
    // as wide as the longest item and two blanks; the marked one white on red, the others light
    // grey on red, each with its first letter lit yellow.
    EXPECT_EQ(MarkedMainMenuItem(h.page()), 1);
    // The region runs from row 2 to row 25 and from column 3 to column 36. With kLegend given,
    // each row of characters is printed beside its attribute letters.
    EXPECT_EQ(ScreenPicture(h.page(), {.top = 2, .left = 3, .bottom = 25, .right = 36}, kLegend), R"(
┌───┤ MAIN MENU  F1= Help ├────┐    ggggggggggggggggggggggggggggggggrr
│                              │    ggggggggggggggggggggggggggggggggrr
│ ►Load previous session   ◄▄  │    ggwhwwwwwwwwwwwwwwwwwwwwbbbwsgggrr
│  ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀  │    gggssssssssssssssssssssssssssgggrr
│  Goal & criteria setting  ▄  │    ggbhbbbbbbbbbbbbbbbbbbbbbbbbsgggrr
│  ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀  │    gggssssssssssssssssssssssssssgggrr
│  Assets input             ▄  │    ggbhbbbbbbbbbbbbbbbbbbbbbbbbsgggrr
│  ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀  │    gggssssssssssssssssssssssssssgggrr
│  Idea Generation          ▄  │    ggbhbbbbbbbbbbbbbbbbbbbbbbbbsgggrr
│  ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀  │    gggssssssssssssssssssssssssssgggrr
│  Choose ideas to evaluate ▄  │    ggbhbbbbbbbbbbbbbbbbbbbbbbbbsgggrr
│  ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀  │    gggssssssssssssssssssssssssssgggrr
│  Evaluation               ▄  │    ggbhbbbbbbbbbbbbbbbbbbbbbbbbsgggrr
│  ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀  │    gggssssssssssssssssssssssssssgggrr
│  Final results            ▄  │    ggbhbbbbbbbbbbbbbbbbbbbbbbbbsgggrr
│  ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀  │    gggssssssssssssssssssssssssssgggrr
│  Save this session        ▄  │    ggbhbbbbbbbbbbbbbbbbbbbbbbbbsgggrr
│  ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀  │    gggssssssssssssssssssssssssssgggrr
│  Print report             ▄  │    ggbhbbbbbbbbbbbbbbbbbbbbbbbbsgggrr
│  ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀  │    gggssssssssssssssssssssssssssgggrr
│  Quit Velmor              ▄  │    ggbhbbbbbbbbbbbbbbbbbbbbbbbbsgggrr
│  ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀  │    gggssssssssssssssssssssssssssgggrr
└──────────────────────────────┘    ggggggggggggggggggggggggggggggggrr
▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄  rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr
)");
}

// One name length and the column where the box's left corner is expected.
struct NameBoxCase {
    int length;
    int firstColumn;
};

// Each box is length + 4 columns wide: a corner, a blank, the name, a blank and a corner. For
// length 10, the box runs from column 52 to column 65. Lengths 37 and 36 both start at 38, which
// shows how the odd half is rounded.
TEST(NameBox, CentredOnColumn58WithHalvesRoundedToEven) {
    for (auto [length, firstColumn] : {NameBoxCase{37, 38}, {36, 38}, {34, 40}, {1, 56}, {10, 52}}) {
        SCOPED_TRACE(length);
        Headless<App> h;
        // The attributes checked below must come from the colour set here.
        h.app.SetColor(14, 1);
        std::string name(static_cast<size_t>(length), 'N');
        ShowNameBox(h.app, name, 22);
        // For example, length 37 from column 38 ends at 38 + 37 + 3 = 78.
        int last = firstColumn + length + 3;
        // The blank just left of the corner, and the one right of the bottom corner, prove the box
        // starts and ends exactly at the expected columns.
        EXPECT_EQ(h.ch(21, firstColumn - 1), ' ');
        EXPECT_EQ(h.ch(21, firstColumn), kCornerTopLeft);
        EXPECT_EQ(h.text(21, firstColumn + 1, length + 2), std::string(length + 2, static_cast<char>(kLine)));
        EXPECT_EQ(h.ch(21, last), kCornerTopRight);
        EXPECT_EQ(h.text(22, firstColumn, length + 4),
                  static_cast<char>(kSide) + (" " + name + " ") + static_cast<char>(kSide));
        EXPECT_EQ(h.ch(23, firstColumn), kCornerBottomLeft);
        EXPECT_EQ(h.text(23, firstColumn + 1, length + 2), std::string(length + 2, static_cast<char>(kLine)));
        EXPECT_EQ(h.ch(23, last), kCornerBottomRight);
        EXPECT_EQ(h.ch(23, last + 1), ' ');
        for (int row = 21; row <= 23; ++row)
            for (int column = firstColumn; column <= last; ++column) ASSERT_EQ(h.attr(row, column), 30);
        // Drawing the box must leave the cursor hidden.
        EXPECT_FALSE(h.cursor().visible);
    }
}

TEST(NameBox, MainScreenShowsTheFullNameAndAnEmptyNameAsFiveColumns) {
    {
        Headless<App> h;
        RunFromStart(h, "Ann", "Lee");
        EXPECT_EQ(h.app.UserFullName, "Ann Lee");
        // The 11 columns are the name plus a blank and a side character on each side.
        EXPECT_EQ(h.text(22, 53, 11), "\xB3 Ann Lee \xB3");  // 7 characters: columns 53 to 63
    }
    {
        Headless<App> h;
        // With both names empty, UserFullName becomes a single blank. The box is then 5 columns
        // wide, from 56 to 60, with blanks at 55 and 61 outside it.
        RunFromStart(h, "", "");
        EXPECT_EQ(h.app.UserFullName, " ");
        EXPECT_EQ(h.ch(21, 56), kCornerTopLeft);
        EXPECT_EQ(h.ch(21, 60), kCornerTopRight);
        EXPECT_EQ(h.text(22, 55, 7), " \xB3   \xB3 ");
        EXPECT_EQ(h.ch(23, 60), kCornerBottomRight);
    }
}

// The main loop with actions that only record which item ran, so that the menu's movement can
// be watched whatever the stages themselves do.
struct RecordingMenu {
    // The items run, numbered from 1, in the order the menu ran them.
    std::vector<int> ran;
    MainMenu menu = VelmorMainMenu();
    // Each action returns false so MainLoop keeps going. The loop then only stops when the script
    // runs out of keys.
    RecordingMenu() {
        for (int k = 1; k <= 10; ++k)
            menu[k - 1].action = [this, k](App&) {
                ran.push_back(k);
                return false;
            };
    }
    bool run(Headless<App>& h) {
        return h.run([&] { MainLoop(h.app, menu); });
    }
};

// A case gives the keys pressed, the items expected to run, and the item the menu then marks.
struct NextItemCase {
    const char* what;
    std::vector<Key> keys;
    std::vector<int> ran;
    int marked;
};

// For example, 'i' runs item 4, Idea Generation, and marks item 5. Up from item 1 wraps to item
// 10, which stays marked after it runs. Esc after any stage marks item 1. Among the unknown keys,
// only 'c' runs anything, item 5.
TEST(MainMenu, OffersTheItemAfterTheOneThatRanAndItemOneAfterEsc) {
    // clang-format off
    const std::vector<NextItemCase> cases{
        {"nothing chosen yet", {}, {}, 1},
        {"hot letter", {Key{'i', 0}}, {4}, 5},
        {"upper-case hot letter", {Key{'L', 0}}, {1}, 2},
        {"arrows and Enter", {keys::Down, keys::Down, keys::Enter}, {3}, 4},
        {"Up from item 1 wraps to quit", {keys::Up, keys::Enter}, {10}, 10},
        {"print report leads to quit", {Key{'p', 0}}, {9}, 10},
        {"quit declined stays on quit", {Key{'q', 0}}, {10}, 10},
        {"Esc after a stage", {Key{'i', 0}, keys::Esc}, {4}, 1},
        {"Esc with a later item marked", {Key{'s', 0}, keys::Esc}, {8}, 1},
        {"one stage after another", {Key{'g', 0}, keys::Enter, keys::Enter}, {2, 3, 4}, 5},
        {"keys the menu does not know", {keys::Tab, keys::Home, keys::F(2), Key{'z', 0}, Key{'c', 0}}, {5}, 6},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Headless<App> h;
        // Keys are queued before the run, so MainLoop reads them in order and then stops on the
        // empty script.
        for (Key key : c.keys) h.press(key);
        RecordingMenu recording;
        EXPECT_FALSE(recording.run(h));
        EXPECT_EQ(recording.ran, c.ran);
        // The stored next item and the mark drawn on screen must agree.
        EXPECT_EQ(h.app.nextItem, c.marked);
        EXPECT_EQ(MarkedMainMenuItem(h.page()), c.marked);
        EXPECT_TRUE(h.sound->tones.empty());  // the main menu never beeps
    }
}

TEST(MainMenu, StageSteersTheNextItemThroughMenuChoice) {
    Headless<App> h;
    RecordingMenu recording;
    // Index 3 is item 4. OfferNext overrides the usual step to item 5, so item 3 is marked
    // instead.
    recording.menu[3].action = [](App& app) {  // like idea generation without assets
        OfferNext(app, MenuItem::AssetsInput);
        return false;
    };
    h.type("i");
    recording.run(h);
    EXPECT_EQ(MarkedMainMenuItem(h.page()), 3);
}

TEST(MainMenu, EachPassRedrawsTheWholeMainScreen) {
    Headless<App> h;
    RecordingMenu recording;
    // The action changes the colour, the screen and the help topic. Each check below shows that
    // MainLoop restored the main screen before waiting again.
    recording.menu[1].action = [](App& app) {  // a stage that leaves its own screen behind
        app.SetColor(15, 4, 0);
        app.ClearScreen();
        app.setHelpTopic(HelpTopic::Criteria);
        return false;
    };
    h.type("g");
    recording.run(h);
    EXPECT_EQ(HelpTopicOf(h.app), HelpTopic::MainMenu);
    EXPECT_EQ(h.app.machine.border, 4);
    EXPECT_EQ(h.ch(1, 1), kBlockFull);
    // Row 19 is MessageLines entry 16 (16 + 3), the dedication line.
    EXPECT_EQ(h.text(19, 39, 29), "This program is dedicated to:");
    // Item 2 ran, so item 3 is offered next even after the redraw.
    EXPECT_EQ(MarkedMainMenuItem(h.page()), 3);
}

TEST(MainMenu, LoopEndsWhenAnActionEndsTheRun) {
    Headless<App> h;
    RecordingMenu recording;
    // Item 10 is the only action that returns true, and that is what ends MainLoop.
    recording.menu[9].action = [&](App&) {
        recording.ran.push_back(10);
        return true;
    };
    // 'a' runs item 3 and the loop goes on; 'q' runs item 10, which ends the run, so run returns
    // true.
    h.type("aq");
    EXPECT_TRUE(recording.run(h));
    EXPECT_EQ(recording.ran, (std::vector<int>{3, 10}));
}

TEST(MainMenu, GoalAndCriteriaItemOpensItsSubMenuAndReturnsToAssets) {
    Headless<App> h;
    // The key is queued before start-up, so it reaches the main menu and opens item 2's submenu.
    // The submenu's title is then set into its frame at row 2, column 6.
    h.type("g");
    RunFromStart(h);
    EXPECT_EQ(h.text(2, 6, 24), " GOAL/CRITERIA F1= Help ");
    EXPECT_EQ(MarkedSubMenuEntry(h.page()), 1);

    Headless<App> back;
    // After 'b' in the submenu, the main menu marks item 3, Assets input.
    back.type("gb");
    RunFromStart(back);
    EXPECT_EQ(MarkedMainMenuItem(back.page()), 3);
}

// When the opening's events fall on the clock without any key: the tune's first note, the end
// of its last, and the moment the main menu waits.
struct OpeningTimes {
    // All three times are clock ticks from the start of the run.
    double tuneStart, tuneEnd, menu;
};

OpeningTimes Opening(Headless<App>& h) {
    const auto& tones = h.sound->tones;
    // With no tones recorded, both tune times are 0 and only the menu time is meaningful.
    if (tones.empty()) return {0, 0, h.ticks()};
    // The conversion uses 18.2 ticks a second; for example, 500000 microseconds is 9.1 ticks.
    auto ticks = [](int64_t micros) { return static_cast<double>(micros) * 18.2 / 1e6; };
    return {ticks(tones.front().startMicros), ticks(tones.back().endMicros), h.ticks()};
}

TEST(StartUp, PausesAroundTheOpeningTuneAndNoKeyReachesTheMenu) {
    Headless<App> quiet;
    RunFromStart(quiet);
    OpeningTimes base = Opening(quiet);
    ASSERT_GT(base.tuneEnd, base.tuneStart);
    // With no keys, the menu waits between 35 and 36.01 ticks after the tune ends.
    EXPECT_GT(base.menu - base.tuneEnd, 35.0);  // the second pause runs its 36 ticks
    EXPECT_LE(base.menu - base.tuneEnd, 36.01);

    // 'a' would open "Assets input" if it reached the menu.
    struct Case {
        const char* what;
        double keyAt;  // ticks from the start
        double tuneStart, menuAfterTune;
    };
    // The time 9 ticks before the tune starts falls within the first pause.
    const double firstPauseMiddle = base.tuneStart - 9;
    for (const auto& c : {
             // A key in the first pause starts the tune at once, so tuneStart equals the moment of
             // the key. A key during the tune leaves both the tune and the full 36-tick pause
             // alone. A key 5 ticks after the tune cuts the second pause to 5 ticks.
             Case{"a key in the first pause ends it and the tune follows", firstPauseMiddle, firstPauseMiddle, 36},
             Case{"a key during the tune is thrown away when the second pause starts", base.tuneStart + 5,
                  base.tuneStart, 36},
             Case{"the key that ends the second pause is thrown away", base.tuneEnd + 5, base.tuneStart, 5},
         }) {
        SCOPED_TRACE(c.what);
        Headless<App> h;
        h.pressAfterTicks(Key{'a', 0}, c.keyAt);
        RunFromStart(h);
        OpeningTimes t = Opening(h);
        EXPECT_NEAR(t.tuneStart, c.tuneStart, 0.01);
        // In every case, the tune lasts as long as it does with no keys.
        EXPECT_NEAR(t.tuneEnd - t.tuneStart, base.tuneEnd - base.tuneStart, 0.01);
        EXPECT_GT(t.menu - t.tuneEnd, c.menuAfterTune - 1);
        EXPECT_LE(t.menu - t.tuneEnd, c.menuAfterTune + 0.01);
        // The key must have been read and thrown away, not left in the script.
        EXPECT_EQ(h.script.keysLeft(), 0u);
        // Item 1 is still marked, and row 6 shows the main menu's second button rather than an
        // Assets input screen. Together they show that the 'a' never acted on the menu.
        EXPECT_EQ(MarkedMainMenuItem(h.page()), 1);
        EXPECT_EQ(h.text(6, 6, 23), "Goal & criteria setting");
    }
}

}  // namespace
}  // namespace velmor
