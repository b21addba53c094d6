// Goal and criteria: the sub-menu, the goal screen, and the criteria with their weights.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "stages/session/recovery.h"
#include "stages/session/session_format.h"
#include "stages/shared/stage_screen.h"
#include "stages/stages.h"
#include "support/headless.h"
#include "support/menu_marks.h"
#include "support/named_values.h"
#include "support/sample_sessions.h"
#include "support/screen_picture.h"
#include "support/temp_dir.h"

namespace velmor {
namespace {

using test::Headless;
using test::HelpTopicOf;
using test::MarkedSubMenuEntry;
using test::ScreenAttributes;
using test::ScreenPicture;
using test::TempDir;

// Fill repeats this byte, so an edit field of n cells that holds typed text reads as that text
// followed by n minus its length of these bytes.
constexpr uint8_t kFill = 176;  // ░, the empty part of an edit field
// Every refusal box in these tests sounds these three tones in this order, and Frequencies reads
// back the recorded tones to compare with them.
const std::vector<double> kSoundEffect{300, 1200, 900};

// The stage's colours: the frame red on blue, the screen yellow on blue, the marker and the
// sub-menu yellow on green, its buttons light grey on red with their hot letters yellow, the
// marked one white on red, the buttons' and boxes' shadows.
// clang-format off
const test::AttributeLegend kLegend{
    {'r', Attribute(Colour::Red, Colour::Blue)},    {'y', kStageAttribute},
    {'g', Attribute(Colour::Yellow, Colour::Green)}, {'b', Attribute(Colour::LightGrey, Colour::Red)},
    {'h', Attribute(Colour::Yellow, Colour::Red)},   {'w', kWarningAttribute},
    {'k', Attribute(Colour::Black, Colour::Green)},  {'s', kShadowAttribute}};
// clang-format on

std::string Fill(int cells) { return std::string(static_cast<size_t>(cells), static_cast<char>(kFill)); }

// Collects the frequency of each tone the headless sound device recorded, in the order played, so
// that a whole sequence is checked with one comparison.
std::vector<double> Frequencies(const Headless<App>& h) {
    std::vector<double> out;
    for (const auto& tone : h.sound->tones) out.push_back(tone.frequency);
    return out;
}

// Runs the stage with the keys typed; true when it returned to the main menu by itself.
bool RunStage(Headless<App>& h, const std::string& keys) {
    // The keys are queued before the stage starts and are read as if typed. When the queue runs
    // dry while the stage still waits for a key, the run ends and reports false.
    h.type(keys);
    return h.run([&] { GoalAndCriteria(h.app); });
}

// With no keys the stage draws its sub-menu and waits for the first key, so the picture and the
// attributes are those of the freshly opened menu.
TEST(GoalCriteriaMenu, ThreeEntriesOnAFramedBlueScreen) {
    Headless<App> h;
    // False because the empty script ends the run while the sub-menu is still waiting.
    EXPECT_FALSE(RunStage(h, ""));
    EXPECT_EQ(HelpTopicOf(h.app), HelpTopic::SubMenu);
    // The stage opens with the first of the three entries marked.
    EXPECT_EQ(MarkedSubMenuEntry(h.page()), 1);
    // The block frame, the marker at the right, the sub-menu with its shadow and its hot letters
    // yellow on red, the frame's blue inside.
    EXPECT_EQ(ScreenPicture(h.page(), {}), R"(
█▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀█
█ ┌─┤ GOAL/CRITERIA F1= Help ├──┐                                        ╒═╕   █
█ │                             │                                        │>│   █
█ │ ►Goal Setting            ◄▄ │                                        ╘═╛   █
█ │  ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀ │                                              █
█ │  Criteria Setting/Rating  ▄ │                                              █
█ │  ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀ │                                              █
█ │  Back to Main Menu        ▄ │                                              █
█ │  ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀ │                                              █
█ └─────────────────────────────┘                                              █
█                                                                              █
█                                                                              █
█                                                                              █
█                                                                              █
█                                                                              █
█                                                                              █
█                                                                              █
█                                                                              █
█                                                                              █
█                                                                              █
█                                                                              █
█                                                                              █
█                                                                              █
█                                                                              █
█▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄█
)");
    // Each letter is the attribute kLegend gives it: s marks the shadow cells to the right of and
    // below the sub-menu and the marker box, k the sub-menu buttons' own shadows.
    EXPECT_EQ(ScreenAttributes(h.page(), {}, kLegend), R"(
rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr
rrgggggggggggggggggggggggggggggggrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrgggrrrr
rrgggggggggggggggggggggggggggggggssrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrgggssrr
rrggwhwwwwwwwwwwwbbbbbbbbbbbbwkggssrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrgggssrr
rrgggkkkkkkkkkkkkkkkkkkkkkkkkkkggssrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrsssrr
rrggbhbbbbbbbbbbbbbbbbbbbbbbbbkggssrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr
rrgggkkkkkkkkkkkkkkkkkkkkkkkkkkggssrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr
rrggbhbbbbbbbbbbbbbbbbbbbbbbbbkggssrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr
rrgggkkkkkkkkkkkkkkkkkkkkkkkkkkggssrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr
rrgggggggggggggggggggggggggggggggssrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr
rrrrsssssssssssssssssssssssssssssssrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr
rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr
rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr
rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr
rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr
rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr
rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr
rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr
rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr
rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr
rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr
rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr
rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr
rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr
rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr
)");
}

// All three scripts reach Back to Main Menu: b and B show the letter is matched in either case,
// and the two Esc keys before b show that Esc does not leave the stage.
TEST(GoalCriteriaMenu, BackToMainMenuLeavesABlankBlueScreen) {
    for (const std::string keys : {"b", "B", "\033\033b"}) {
        Headless<App> h;
        EXPECT_TRUE(RunStage(h, keys));
        // Each of the 25 by 80 cells must be a blank with attribute 30. ASSERT ends the test at
        // the first wrong cell, so one failure does not report two thousand.
        for (int row = 1; row <= 25; ++row)
            for (int column = 1; column <= 80; ++column) {
                ASSERT_EQ(h.ch(row, column), ' ') << row << "," << column;
                ASSERT_EQ(h.attr(row, column), 30) << row << "," << column;
            }
        // The cursor is hidden when control goes back to the main menu.
        EXPECT_FALSE(h.cursor().visible);
    }
}

TEST(GoalCriteriaMenu, MarkMovesOnAfterEachScreenAndEscGoesBackToTheFirstEntry) {
    struct Case {
        const char* what;
        std::string keys;
        int marked;
    };
    // After Enter on the goal the mark moves to Criteria. After the criteria are confirmed with y
    // (Price, weight 5, an empty field ending the list) it moves to Back to Main Menu. Any Esc
    // puts it back on entry 1.
    for (const auto& c : {Case{"after the goal: the criteria", "g\r", 2},
                          Case{"after the criteria: back to the main menu", "cPrice\r5\r\ry", 3},
                          Case{"Esc after the goal", "g\r\x1b", 1},
                          Case{"Esc after the criteria", "cPrice\r5\r\ry\x1b", 1}, Case{"Esc twice", "\x1b\x1b", 1}}) {
        SCOPED_TRACE(c.what);
        Headless<App> h;
        EXPECT_FALSE(RunStage(h, c.keys));  // Esc never leaves the stage
        EXPECT_EQ(MarkedSubMenuEntry(h.page()), c.marked);
        EXPECT_EQ(HelpTopicOf(h.app), HelpTopic::SubMenu);
        // The title is read at row 2, from column 6, to show that the sub-menu itself is drawn and
        // not covered by a box left from the screen before.
        EXPECT_EQ(h.text(2, 6, 24), " GOAL/CRITERIA F1= Help ");
    }
}

// The goal's box, rows 12 to 21, columns 18 to 62, and its shadow.
const test::ScreenRegion kGoalBox{.top = 12, .left = 18, .bottom = 22, .right = 64};

TEST(GoalScreen, AsksForTheGoalInABoxOverTheSubMenu) {
    Headless<App> h;
    // Set beforehand, so the check below shows that merely opening the goal screen clears the
    // flag, before anything is typed.
    h.app.session.sessionSaved = true;
    // Only g is typed, so the run ends with the goal field open and waiting.
    EXPECT_FALSE(RunStage(h, "g"));
    EXPECT_FALSE(h.app.session.sessionSaved);
    EXPECT_EQ(HelpTopicOf(h.app), HelpTopic::Goal);
    // The goal's box with its shadow over the sub-menu, and an empty field of 41 cells.
    EXPECT_EQ(ScreenPicture(h.page(), kGoalBox, kLegend), R"(
╔═══════════════════════════════════════════╗    yyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyrr
║                                           ║    yyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyss
║       Please enter your goal below        ║    yyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyss
║                                           ║    yyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyss
║             Press F1 for help             ║    yyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyss
║                                           ║    yyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyss
║                                           ║    yyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyss
║ ░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░ ║    yyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyss
║                                           ║    yyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyss
╚═══════════════════════════════════════════╝    yyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyss
                                                 rrsssssssssssssssssssssssssssssssssssssssssssss
)");
    EXPECT_EQ(h.text(2, 6, 24), " GOAL/CRITERIA F1= Help ");  // drawn over the sub-menu
    // The cursor waits, visible, at the first of the field's 41 cells, at row 19 and column 20.
    EXPECT_EQ(h.cursor(), (Cursor{19, 20, true}));
}

TEST(GoalScreen, WhateverIsTypedBecomesTheGoal) {
    struct Case {
        const char* what;
        std::string earlier, keys, goal;
    };
    // The field keeps leading and trailing blanks and accepts an empty goal. Enter alone keeps the
    // earlier goal, three backspaces erase the three letters of Old, and keys typed past 41
    // characters are dropped.
    for (const auto& c :
         {Case{"empty goal accepted", "", "\r", ""}, Case{"typed goal", "", "Open a bakery\r", "Open a bakery"},
          Case{"blanks kept", "", "  two  \r", "  two  "},
          Case{"earlier goal kept on Enter", "Old goal", "\r", "Old goal"},
          Case{"earlier goal erased", "Old", "\b\b\b\r", ""},
          Case{"at most 41 characters", "", std::string(45, 'x') + "\r", std::string(41, 'x')}}) {
        SCOPED_TRACE(c.what);
        Headless<App> h;
        // The earlier goal is shown in the field when the screen opens, so Enter alone accepts it
        // unchanged.
        h.app.session.goal = c.earlier;
        // g opens the goal screen and the b after its keys leaves the stage, so true means the
        // goal screen handed control back to the sub-menu.
        EXPECT_TRUE(RunStage(h, "g" + c.keys + "b"));
        EXPECT_EQ(h.app.session.goal, c.goal);
        // Every case ends with the session marked unsaved, including the one where Enter keeps the
        // goal as it was.
        EXPECT_FALSE(h.app.session.sessionSaved);
    }
}

TEST(CriteriaScreen, InstructionsHeadingsAndTheFirstField) {
    Headless<App> h;
    h.app.session.sessionSaved = true;
    EXPECT_FALSE(RunStage(h, "c"));
    // Opening the criteria screen clears the saved flag before any criterion is typed.
    EXPECT_FALSE(h.app.session.sessionSaved);
    EXPECT_EQ(HelpTopicOf(h.app), HelpTopic::Criteria);
    EXPECT_EQ(h.app.session.criterionCount, 0);  // the first criterion counts once it has its weight
    // The sub-menu wiped, the criteria's box with its shadow, the instructions and headings, and
    // the first field.
    EXPECT_EQ(ScreenPicture(h.page(), {}), R"(
█▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀█
█                                                                        ╒═╕   █
█                                                                        │>│   █
█                                                                        ╘═╛   █
█        ╔═══════════════════════════════════════════════════════════╗         █
█        ║                                                           ║         █
█        ║            Please enter your criteria (max. 5)            ║         █
█        ║          and weights (1-9) in the line(s) below           ║         █
█        ║            When finished, please enter (S)TOP             ║         █
█        ║                                                           ║         █
█        ║                     Press F1 for help                     ║         █
█        ║                                                           ║         █
█        ║ Criteria (max. 5)                            Weight (1-9) ║         █
█        ║═══════════════════════════════════════════════════════════║         █
█        ║ ░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░               ║         █
█        ║                                                           ║         █
█        ║                                                           ║         █
█        ║                                                           ║         █
█        ║                                                           ║         █
█        ╚═══════════════════════════════════════════════════════════╝         █
█                                                                              █
█                                                                              █
█                                                                              █
█                                                                              █
█▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄█
)");
    // The criteria box is y with its shadow s, and the marker box at the right keeps its g colours
    // over the red frame.
    EXPECT_EQ(ScreenAttributes(h.page(), {}, kLegend), R"(
rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr
rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrgggrrrr
rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrgggssrr
rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrgggssrr
rrrrrrrrryyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyrrrrrsssrr
rrrrrrrrryyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyssrrrrrrrr
rrrrrrrrryyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyssrrrrrrrr
rrrrrrrrryyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyssrrrrrrrr
rrrrrrrrryyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyssrrrrrrrr
rrrrrrrrryyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyssrrrrrrrr
rrrrrrrrryyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyssrrrrrrrr
rrrrrrrrryyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyssrrrrrrrr
rrrrrrrrryyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyssrrrrrrrr
rrrrrrrrryyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyssrrrrrrrr
rrrrrrrrryyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyssrrrrrrrr
rrrrrrrrryyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyssrrrrrrrr
rrrrrrrrryyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyssrrrrrrrr
rrrrrrrrryyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyssrrrrrrrr
rrrrrrrrryyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyssrrrrrrrr
rrrrrrrrryyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyssrrrrrrrr
rrrrrrrrrrrsssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssrrrrrrrr
rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr
rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr
rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr
rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr
)");
    // The cursor starts in the first criterion field, at row 15 and column 12.
    EXPECT_EQ(h.cursor(), (Cursor{15, 12, true}));
}

// One scripted pass over the criteria screen: the slots filled with stale values beforehand, the
// keys typed, and the count and slot contents expected afterwards. Slots are numbered 1 to 5, so
// element i - 1 of each vector is slot i.
struct ListCase {
    const char* what;
    int staleFrom;     // slots from this one to 5 hold an earlier criterion before the screen opens
    std::string keys;  // typed on the criteria screen, up to the confirmation
    // The criterionCount expected once the list is confirmed.
    int count;
    std::vector<std::string> criteria;  // slots 1 to 5 afterwards
    // Each weight as it was typed, kept beside its number in weights.
    std::vector<std::string> weightTexts;
    std::vector<int> weights;
};

TEST(CriteriaScreen, ListEndsAtAnEmptyOrStopFieldOrAfterTheFifth) {
    // clang-format off
    const std::vector<ListCase> cases{
        {"lower-case s as the third", 4, "Price\r5\rTaste\r9\rs\r", 2,
         {"Price", "Taste", "", "stale 4", "stale 5"}, {"5", "9", "", "4", "5"}, {5, 9, 0, 4, 5}},
        {"STOP as the second", 4, "Price\r5\rSTOP\r", 1,
         {"Price", "", "", "stale 4", "stale 5"}, {"5", "", "", "4", "5"}, {5, 0, 0, 4, 5}},
        {"sToP in mixed case", 4, "Price\r5\rsToP\r", 1,
         {"Price", "", "", "stale 4", "stale 5"}, {"5", "", "", "4", "5"}, {5, 0, 0, 4, 5}},
        {"an empty second field", 4, "Price\r5\r\r", 1,
         {"Price", "", "", "stale 4", "stale 5"}, {"5", "", "", "4", "5"}, {5, 0, 0, 4, 5}},
        {"look-alikes are criteria", 5, "Stopwatch\r1\rS \r2\rsTOPs\r3\rStop\r", 3,
         {"Stopwatch", "S ", "sTOPs", "", "stale 5"}, {"1", "2", "3", "", "5"}, {1, 2, 3, 0, 5}},
        {"the fifth weight ends the list", 6, "Price\r1\rTaste\r2\rCost\r3\rSpeed\r4\rFun\r9\r", 5,
         {"Price", "Taste", "Cost", "Speed", "Fun"}, {"1", "2", "3", "4", "9"}, {1, 2, 3, 4, 9}},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Headless<App> h;
        Session& s = h.app.session;
        // Stale values let the test see which slots a new pass overwrites. With staleFrom 4 and
        // Price, Taste and s typed, slot 3, where s was typed, ends empty, while slots 4 and 5
        // keep stale 4 and stale 5.
        for (int i = c.staleFrom; i <= 5; ++i) {
            s.criteria[i] = "stale " + std::to_string(i);
            s.weightTexts[i] = std::to_string(i);
            s.weights[i] = static_cast<int16_t>(i);
        }
        // y answers the confirmation and b leaves the sub-menu, so true means the pass was
        // confirmed and the stage ended.
        EXPECT_TRUE(RunStage(h, "c" + c.keys + "yb"));
        // The count is the number of criteria typed with a weight before the list ended.
        // Look-alikes such as Stopwatch, S followed by a blank, and sTOPs count as criteria.
        EXPECT_EQ(s.criterionCount, c.count);
        for (int i = 1; i <= 5; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(s.criteria[i], c.criteria[i - 1]);
            EXPECT_EQ(s.weightTexts[i], c.weightTexts[i - 1]);
            EXPECT_EQ(s.weights[i], c.weights[i - 1]);
        }
        // No case sounded a refusal box, so every way of ending the list was accepted.
        EXPECT_TRUE(h.sound->tones.empty());
    }
}

TEST(CriteriaScreen, FifthWeightGoesStraightToTheConfirmation) {
    Headless<App> h;
    // Five criteria, each with its weight, and no answer after the fifth, so the run stops inside
    // the confirmation box.
    EXPECT_FALSE(RunStage(h, "cA1\r1\rA2\r2\rA3\r3\rA4\r4\rA5\r5\r"));
    EXPECT_EQ(h.app.session.criterionCount, 5);
    // The fifth criterion stays visible on row 19 beneath the confirmation box.
    EXPECT_EQ(h.text(19, 12, 2), "A5");
    EXPECT_NE(h.text(8, 1, 80).find("Are these criteria"), std::string::npos);
    EXPECT_NE(h.text(9, 1, 80).find("and weights OK?"), std::string::npos);
    EXPECT_EQ(h.attr(7, 26), 79);                  // the question box, white on red, from row 7, column 26
    EXPECT_EQ(h.text(20, 12, 3), "\xCD\xCD\xCD");  // no sixth field: row 20 is still the box's frame
}

TEST(CriteriaScreen, FirstCriterionCannotBeLeftEmpty) {
    // An empty field and each spelling of stop are refused as the first criterion, since the list
    // may not be empty.
    for (const std::string typed : {"", "STOP", "s", "Stop", "S"}) {
        SCOPED_TRACE("[" + typed + "]");
        Headless<App> h;
        // The run stops inside the refusal box, which waits for Enter.
        EXPECT_FALSE(RunStage(h, "c" + typed + "\r"));
        EXPECT_EQ(h.text(8, 21, 38), " You MUST enter at least 1 criterion! ");
        EXPECT_EQ(h.text(9, 21, 38), "     Press ENTER to resume input      ");
        EXPECT_EQ(h.attr(7, 20), 79);
        EXPECT_EQ(h.ch(7, 59), 187);  // ╗: the box spans columns 20 to 59
        // The refusal sounds the three tones of kSoundEffect.
        EXPECT_EQ(Frequencies(h), kSoundEffect);

        // A second run adds Enter, which closes the box and puts the cursor back in the first
        // field, without asking for a weight.
        Headless<App> again;
        EXPECT_FALSE(RunStage(again, "c" + typed + "\r\r"));
        // The refused text stays in the field, followed by fill up to the field's 43 cells. For
        // example, STOP leaves STOP and 39 fill bytes.
        EXPECT_EQ(again.text(15, 12, 43), typed + Fill(43 - static_cast<int>(typed.size())));
        EXPECT_EQ(again.cursor().row, 15);
        EXPECT_EQ(again.ch(15, 62), ' ');                                 // no weight asked for
        EXPECT_EQ(again.text(8, 1, 80).find("MUST"), std::string::npos);  // the box is gone

        Headless<App> done;
        // As many backspaces as typed letters clear the refused text. Price, weight 5 and an empty
        // second field then end the list, y confirms and b leaves.
        EXPECT_TRUE(RunStage(done, "c" + typed + "\r\r" + std::string(typed.size(), '\b') + "Price\r5\r\ryb"));
        EXPECT_EQ(done.app.session.criterionCount, 1);
        EXPECT_EQ(done.app.session.criteria[1], "Price");
    }
}

TEST(CriteriaScreen, WeightOutsideOneToNineIsRefusedAndAskedAgain) {
    // A zero, a letter, an empty field, a blank and a minus sign are each refused as a weight.
    for (const std::string typed : {"0", "x", "", " ", "-"}) {
        SCOPED_TRACE("[" + typed + "]");
        Headless<App> h;
        // The run stops in the refusal box, with its warning text on row 8 from column 19.
        EXPECT_FALSE(RunStage(h, "cPrice\r" + typed + "\r"));
        EXPECT_EQ(h.text(8, 19, 43), " Your rating MUST be within the 1-9 range! ");
        EXPECT_EQ(Frequencies(h), kSoundEffect);

        Headless<App> again;  // the field comes back empty, with the cursor in it
        // Enter closes the box, and the weight field at column 62 comes back empty, waiting for a
        // new digit.
        EXPECT_FALSE(RunStage(again, "cPrice\r" + typed + "\r\r"));
        EXPECT_EQ(again.text(15, 62, 1), Fill(1));
        EXPECT_EQ(again.cursor().row, 15);
        EXPECT_EQ(again.cursor().column, 62);

        Headless<App> done;  // so the digit typed next is taken
        // These keys are queued before RunStage adds its own, so the run reads them first and the
        // retyped 7 follows the closed refusal box.
        done.type("cPrice\r" + typed + "\r\r");
        EXPECT_TRUE(RunStage(done, "7\r\ryb"));
        // The weight is kept twice: as the text typed and as its number.
        EXPECT_EQ(done.app.session.weightTexts[1], "7");
        EXPECT_EQ(done.app.session.weights[1], 7);
        EXPECT_EQ(done.app.session.criterionCount, 1);
    }
}

TEST(CriteriaScreen, NoInTheConfirmationStartsAgainWithEveryEntryInItsField) {
    // Two criteria with weights, an empty third field ending the list, and n in the confirmation.
    const std::string firstPass = "cPrice\r5\rTaste\r9\r\rn";
    Headless<App> h;
    h.app.session.sessionSaved = true;
    EXPECT_FALSE(RunStage(h, firstPass));
    EXPECT_EQ(h.app.session.criterionCount, 2);  // kept until the new pass replaces the list
    EXPECT_EQ(HelpTopicOf(h.app), HelpTopic::Criteria);
    EXPECT_EQ(h.text(7, 23, 35), "Please enter your criteria (max. 5)");
    // The first field is drawn again with its earlier entry: Price followed by 38 fill cells,
    // making 43.
    EXPECT_EQ(h.text(15, 12, 43), "Price" + Fill(38));
    // The cursor sits just after Price's five letters, at column 12 + 5 = 17.
    EXPECT_EQ(h.cursor(), (Cursor{15, 17, true}));

    Headless<App> second;
    // Two Enters accept Price and its weight 5 unchanged, so the run stops at the second field
    // with Taste drawn in it.
    EXPECT_FALSE(RunStage(second, firstPass + "\r\r"));
    EXPECT_EQ(second.text(15, 62, 1), "5");
    EXPECT_EQ(second.text(16, 12, 43), "Taste" + Fill(38));

    Headless<App> done;
    // Four Enters accept Price, 5, Taste and 9 as they were. Cost with weight 3 is added, an empty
    // field ends the list, y confirms and b leaves.
    EXPECT_TRUE(RunStage(done, firstPass + "\r\r\r\rCost\r3\r\ryb"));
    EXPECT_EQ(done.app.session.criterionCount, 3);
    EXPECT_EQ(done.app.session.criteria[3], "Cost");
    // The second weight still holds the 9 from the first pass.
    EXPECT_EQ(done.app.session.weights[2], 9);
}

TEST(CriteriaScreen, EscInTheConfirmationLetsTheCriteriaStandAsYesDoes) {
    Headless<App> yes, esc;
    // Both runs stop in the sub-menu after the confirmation: one answered with y, the other with
    // Esc.
    EXPECT_FALSE(RunStage(yes, "cPrice\r5\rTaste\r9\r\ry"));
    EXPECT_FALSE(RunStage(esc, "cPrice\r5\rTaste\r9\r\r\x1b"));
    EXPECT_EQ(esc.page().bytes, yes.page().bytes);  // wiped, and the sub-menu marks its last entry
    EXPECT_EQ(MarkedSubMenuEntry(esc.page()), 3);
    EXPECT_EQ(esc.app.session.criterionCount, 2);
    EXPECT_EQ(esc.app.session.criteria[2], "Taste");
    EXPECT_TRUE(esc.sound->tones.empty());  // no at-least-one-criterion box
    // None of the rows where a refusal box would stand shows its MUST text.
    for (int row = 7; row <= 12; ++row) EXPECT_EQ(esc.text(row, 1, 80).find("MUST"), std::string::npos) << row;
}

// A stop while the list is typed again (the terminal closed, a signal) keeps, in the recovery
// file, every criterion the user has not yet replaced; the field being typed counts only once
// Enter accepts it.
TEST(CriteriaScreen, StopWhileTheListIsTypedAgainKeepsWhatIsNotYetReplaced) {
    const std::string backspace = "\b";
    struct Case {
        const char* what;
        std::string keys;  // the script ends after them, as a stop would end the run
        std::vector<std::string> criteria;
        std::vector<int> weights;
    };
    // The session starts with three criteria. The cases stop at points along the retyped list and
    // show that only fields accepted with Enter replace stored entries, and that a fourth
    // criterion counts only once its weight is accepted.
    for (const auto& c : {
             Case{"in the first field, emptied", "c" + backspace + backspace, {"Low cost", "Fun", "Taste"}, {7, 3, 8}},
             Case{"in the second field, half retyped",
                  "c\r\r" + backspace + backspace + backspace + "Jo",
                  {"Low cost", "Fun", "Taste"},
                  {7, 3, 8}},
             Case{"at the weight of a new first",
                  "c" + std::string(8, '\b') + "Price\r",
                  {"Price", "Fun", "Taste"},
                  {7, 3, 8}},
             Case{"at the weight of a fourth", "c\r\r\r\r\r\rJoy\r", {"Low cost", "Fun", "Taste"}, {7, 3, 8}},
             Case{"after a fourth with its weight",
                  "c\r\r\r\r\r\rJoy\r2\r",
                  {"Low cost", "Fun", "Taste", "Joy"},
                  {7, 3, 8, 2}},
         }) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        Headless<App> h;
        // test::BakerySession is given a third criterion, Taste with weight 8, and the count 3, so
        // that entries stand beyond the ones being retyped.
        h.app.session = test::BakerySession();
        h.app.session.criterionCount = 3;
        h.app.session.criteria[3] = "Taste";
        h.app.session.weightTexts[3] = "8";
        h.app.session.weights[3] = 8;
        h.app.session.sessionSaved = true;
        EXPECT_FALSE(RunStage(h, c.keys));
        // The recovery file is written from whatever the session holds when the script ran out,
        // under the name returned here.
        ASSERT_EQ(SaveRecoveryFile(h.app), "RECOVERY.VSN");
        // The written bytes are read back with the ordinary session reader, so the file must be a
        // loadable session.
        std::optional<Session> kept = ReadSessionFile(TempDir::read("RECOVERY.VSN")).session;
        ASSERT_TRUE(kept.has_value()) << "the recovery file loads again";
        // The kept count is 3 unless the fourth criterion's weight was accepted, in which case it
        // is 4.
        ASSERT_EQ(kept->criterionCount, static_cast<int>(c.criteria.size()));
        for (size_t i = 0; i < c.criteria.size(); ++i) {
            // Slots are numbered from 1, so element i of the expected vectors is slot i + 1.
            EXPECT_EQ(kept->criteria[i + 1], c.criteria[i]);
            EXPECT_EQ(kept->weights[i + 1], c.weights[i]);
        }
    }
}

TEST(GoalScreen, StopWhileTheGoalIsRetypedKeepsTheGoalAsItWas) {
    const std::string retyped = "g" + std::string(6, '\b') + "cafe";  // "Open a cafe", not yet accepted
    Headless<App> h;
    h.app.session = test::BakerySession();
    EXPECT_FALSE(RunStage(h, retyped));
    // The field, at row 19 from column 20, shows the retyped goal.
    EXPECT_EQ(h.text(19, 20, 11), "Open a cafe");
    // The session still holds the old goal, since Enter has not yet accepted the field.
    EXPECT_EQ(h.app.session.goal, "Open a bakery");

    Headless<App> accepted;
    accepted.app.session = test::BakerySession();
    // Enter accepts the retyped field and b leaves the stage, so the new goal replaces the old
    // one.
    EXPECT_TRUE(RunStage(accepted, retyped + "\rb"));
    EXPECT_EQ(accepted.app.session.goal, "Open a cafe");
}

}  // namespace
}  // namespace velmor
