// The evaluation: its refusals, the rating screens, refused ratings, scoring and ranking.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "stages/shared/stage_screen.h"
#include "stages/stages.h"
#include "support/headless.h"
#include "support/named_values.h"
#include "support/screen_picture.h"

namespace velmor {
namespace {

using test::ChoseFromMainMenu;
using test::Headless;
using test::HelpTopicOf;
using test::MenuChoiceOf;
using test::OfferedNext;
using test::ScreenAttributes;
using test::ScreenPicture;

// The stage's colours: the border red on blue, the screen yellow on blue, the goal and the idea
// black on light grey, the shadows, and the marker at the right yellow on green.
const test::AttributeLegend kLegend{{'r', 20}, {'y', kStageAttribute}, {'g', 112}, {'s', kShadowAttribute}, {'m', 46}};

const std::array<std::string, 5> kCannotCompare{"You cannot compare ideas when", "you have not picked at least",
                                                "2 of them for evaluation.", "Please pick at least 2 ideas",
                                                "before evaluating them."};
// The five lines of the warning given when the goal is empty or no criterion is in use. The
// "neither ideas nor goal" case below gets kCannotCompare instead, so the tag count is checked
// first.
const std::array<std::string, 5> kNoGoalOrCriteria{"You cannot evaluate ideas when", "you have no goal or criteria to",
                                                   "evaluate them with!", "Please enter your goal and",
                                                   "criteria first."};

// One criterion as a test writes it. Prepare copies the name and the weight into the session's
// 1-based criterion tables.
struct Criterion {
    std::string name;
    int weight;
};

// A session as the user leaves it after setting goal and criteria, generating ideas and
// tagging some of them in the idea selection.
struct Work {
    std::string goal = "Earn a living from home";
    std::vector<Criterion> criteria = {{"Low start-up cost", 9}, {"Fun to do", 3}};
    std::vector<std::string> ideas = {"Bake bread", "Walk dogs", "Repair bikes"};
    // Tags are 1-based positions in ideas, so the defaults tag Bake bread and Repair bikes. A test
    // passing {} therefore evaluates two ideas on two criteria, which means four ratings to type.
    std::vector<int> tagged = {1, 3};
};

// Fills the session's 1-based tables from work: criterion c goes to slot c, and idea i to slot i.
// selectionSize is set to the idea count, so the selection spans the whole list.
void Prepare(Session& s, const Work& work) {
    s.goal = work.goal;
    s.criterionCount = static_cast<int>(work.criteria.size());
    for (int c = 1; c <= s.criterionCount; ++c) {
        s.criteria[c] = work.criteria[c - 1].name;
        s.weights[c] = static_cast<int16_t>(work.criteria[c - 1].weight);
        // The weight is also kept as text beside the number, as the session holds both.
        s.weightTexts[c] = std::to_string(work.criteria[c - 1].weight);
    }
    s.ideaCount = static_cast<int>(work.ideas.size());
    for (int i = 1; i <= s.ideaCount; ++i) s.ideas[i] = work.ideas[i - 1];
    s.selectionSize = s.ideaCount;
    // Every mark is cleared before the listed positions are set, so only those positions are
    // tagged, whatever the session held before.
    s.tagged.fill(0);
    for (int k : work.tagged) s.tagged[k] = 1;
    s.taggedCount = static_cast<int>(work.tagged.size());
}

// Message lines are 1-based. These five make up the last warning box's text, read back after the
// stage has run.
std::array<std::string, 5> SpokenLines(const App& app) {
    return {app.MessageLines[1], app.MessageLines[2], app.MessageLines[3], app.MessageLines[4], app.MessageLines[5]};
}

// The warning box starts with its sound effect: one 300 Hz tone per box shown.
int BoxesSounded(const Headless<App>& h) {
    // Counts the 300 Hz tones the headless sound recorded. Each one stands for a warning box
    // sounded.
    return static_cast<int>(
        std::count_if(h.sound->tones.begin(), h.sound->tones.end(), [](const Tone& t) { return t.frequency == 300; }));
}

// An empty rating field shows this byte at column 59; the screen pictures draw it as ░.
constexpr char kFill = '\xB0';  // the edit field's shading

// Each case breaks one or more preconditions. A refusal must leave the page, the saved flag and
// the earlier ranking exactly as they were, and it steers the main menu to the stage that can
// repair the cause.
TEST(Evaluation, RefusesWithTheFirstFailingConditionsWarningAndSteersTheMenu) {
    struct Case {
        const char* what;
        std::vector<int> tagged;
        std::string goal;
        std::vector<Criterion> criteria;
        const std::array<std::string, 5>& lines;
        MenuItem offered;  // the item the main menu offers next
    };
    const std::vector<Criterion> two = {{"Low start-up cost", 9}, {"Fun to do", 3}};
    const Case cases[] = {
        {"no tagged idea", {}, "Earn a living", two, kCannotCompare, MenuItem::ChooseIdeas},
        {"one tagged idea", {2}, "Earn a living", two, kCannotCompare, MenuItem::ChooseIdeas},
        {"no goal", {1, 2}, "", two, kNoGoalOrCriteria, MenuItem::GoalAndCriteria},
        {"no criterion", {1, 2}, "Earn a living", {}, kNoGoalOrCriteria, MenuItem::GoalAndCriteria},
        {"neither ideas nor goal", {3}, "", {}, kCannotCompare, MenuItem::ChooseIdeas},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Headless<App> h;
        // Designated initialisers leave unnamed fields at Work's defaults, so every case keeps the
        // three default ideas.
        Prepare(h.app.session, {.goal = c.goal, .criteria = c.criteria, .tagged = c.tagged});
        // Set beforehand so the checks below can show the refusal neither marks the session
        // unsaved nor clears an earlier ranking.
        h.app.session.sessionSaved = true;
        h.app.session.rankedCount = 2;
        h.app.session.rankedIdeas[1] = "earlier best";
        // A copy of the page before the run. After it, the page must be identical, so the warning
        // box leaves nothing behind.
        auto screenBefore = h.page().bytes;

        // True: the refusal returns from the stage with no key typed.
        ASSERT_TRUE(h.run([&] { Evaluation(h.app); }));
        EXPECT_EQ(SpokenLines(h.app), c.lines);
        EXPECT_EQ(BoxesSounded(h), 1);
        EXPECT_EQ(OfferedNext(h.app), c.offered);
        EXPECT_EQ(h.page().bytes, screenBefore);
        EXPECT_TRUE(h.app.session.sessionSaved);
        EXPECT_EQ(h.app.session.rankedCount, 2);
        EXPECT_EQ(h.app.session.rankedIdeas[1], "earlier best");
    }
}

// With no key typed, the screen stops on the first rating field of idea 1. Only the first
// criterion's row is drawn at that point.
TEST(Evaluation, FirstIdeasScreenShowsGoalCountIdeaAndTheFirstRatingField) {
    Headless<App> h;
    Prepare(h.app.session, {.goal = "Earn a living from home", .tagged = {1, 2, 3}});
    h.app.session.sessionSaved = true;
    // False: the stage is waiting for the first rating.
    ASSERT_FALSE(h.run([&] { Evaluation(h.app); }));

    // Entering the evaluation marks the session unsaved.
    EXPECT_FALSE(h.app.session.sessionSaved);
    EXPECT_EQ(HelpTopicOf(h.app), HelpTopic::Evaluation);
    // The block border, the main frame with its shadow, the goal and the idea in their frames,
    // and the criteria with the first rating field, the cursor in it.
    EXPECT_EQ(ScreenPicture(h.page(), {}), R"(
█▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀█
█     ╔════════════════════════════════════════════════════════════╗     ╒═╕   █
█     ║                                                            ║     │>│   █
█     ║                       Your goal is:                        ║     ╘═╛   █
█     ║       ┌───────────────────────────────────────────┐        ║           █
█     ║       │ Earn a living from home                   │        ║           █
█     ║       └───────────────────────────────────────────┘        ║           █
█     ║       You have selected 3 ideas to reach this goal         ║           █
█     ║                                                            ║           █
█     ║            Below, you see selected idea no. 1              ║           █
█     ║ ┌────────────────────────────────────────────────────────┐ ║           █
█     ║ │ Bake bread                                             │ ║           █
█     ║ └────────────────────────────────────────────────────────┘ ║           █
█     ║    Please evaluate this idea, using the criteria below     ║           █
█     ║                     Press F1 for help                      ║           █
█     ║   Criterion                                 Rating (1-9)   ║           █
█     ║────────────────────────────────────────────────────────────║           █
█     ║   Low start-up cost                               ░        ║           █
█     ║                                                            ║           █
█     ║                                                            ║           █
█     ║                                                            ║           █
█     ║                                                            ║           █
█     ╚════════════════════════════════════════════════════════════╝           █
█                                                                              █
█▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄█
)");
    // Legend letters: r border, y stage, g the goal and idea fields, s shadow, m the marker at the
    // top right.
    EXPECT_EQ(ScreenAttributes(h.page(), {}, kLegend), R"(
rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr
rrrrrryyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyrrrrrmmmrrrr
rrrrrryyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyssrrrmmmssrr
rrrrrryyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyssrrrmmmssrr
rrrrrryyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyssrrrrrsssrr
rrrrrryyyyyyyyygggggggggggggggggggggggggggggggggggggggggggyyyyyyyyyyssrrrrrrrrrr
rrrrrryyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyssrrrrrrrrrr
rrrrrryyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyssrrrrrrrrrr
rrrrrryyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyssrrrrrrrrrr
rrrrrryyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyssrrrrrrrrrr
rrrrrryyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyssrrrrrrrrrr
rrrrrryyyggggggggggggggggggggggggggggggggggggggggggggggggggggggggyyyssrrrrrrrrrr
rrrrrryyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyssrrrrrrrrrr
rrrrrryyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyssrrrrrrrrrr
rrrrrryyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyssrrrrrrrrrr
rrrrrryyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyssrrrrrrrrrr
rrrrrryyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyssrrrrrrrrrr
rrrrrryyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyssrrrrrrrrrr
rrrrrryyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyssrrrrrrrrrr
rrrrrryyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyssrrrrrrrrrr
rrrrrryyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyssrrrrrrrrrr
rrrrrryyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyssrrrrrrrrrr
rrrrrryyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyssrrrrrrrrrr
rrrrrrrrssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssrrrrrrrrrr
rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr
)");
    // Row 18, column 59 is the first criterion's rating field, where the pictured shading sits.
    EXPECT_EQ(h.cursor().row, 18);
    EXPECT_EQ(h.cursor().column, 59);
}

// Criterion i sits on row 17 + i. With one criterion, rows 19 to 22 stay blank. With five, rows 18
// to 22 are used, so blankFromRow 23 leaves the blank-row check empty.
TEST(Evaluation, CriteriaTakeOneRowEachFromRow18) {
    struct Case {
        int criteria;
        int blankFromRow;  // first row left empty below the criteria
    };
    for (auto c : {Case{1, 19}, Case{5, 23}}) {
        SCOPED_TRACE(c.criteria);
        Headless<App> h;
        Work work;
        work.criteria.clear();
        for (int i = 1; i <= c.criteria; ++i) work.criteria.push_back({"Criterion " + std::to_string(i), i});
        Prepare(h.app.session, work);
        // Rate every criterion of idea 1 but the last, each with a different digit.
        for (int i = 1; i < c.criteria; ++i) h.type(std::to_string(i) + "\r");
        ASSERT_FALSE(h.run([&] { Evaluation(h.app); }));
        for (int i = 1; i <= c.criteria; ++i) {
            // Column 11, width 11, holds exactly "Criterion N" for N below 10.
            EXPECT_EQ(h.text(17 + i, 11, 11), "Criterion " + std::to_string(i));
            std::string rating = i < c.criteria ? std::to_string(i) : std::string(1, kFill);
            EXPECT_EQ(h.text(17 + i, 59, 1), rating) << "row " << 17 + i;
        }
        // Rows 18 to 22 are the criteria area inside the frame, whose bottom border is on row 23.
        for (int row = c.blankFromRow; row <= 22; ++row) EXPECT_EQ(h.text(row, 9, 59), std::string(59, ' '));
        // The cursor waits in the last criterion's field, e.g. row 22 for five criteria.
        EXPECT_EQ(h.cursor().row, 17 + c.criteria);
        EXPECT_EQ(h.cursor().column, 59);
    }
}

TEST(Evaluation, NextIdeaStartsWithTheCriteriaRowsCleared) {
    Headless<App> h;
    Prepare(h.app.session,
            {.criteria = {{"Low start-up cost", 9}}, .ideas = {"Bake bread", "Walk dogs"}, .tagged = {1, 2}});
    // One criterion, so "7" and Enter finish idea 1 and the screen moves on to idea 2.
    h.type("7\r");
    ASSERT_FALSE(h.run([&] { Evaluation(h.app); }));
    // From the "Below, you see" line down to the frame's bottom border, columns 7 to 68.
    const test::ScreenRegion lowerHalf{.top = 10, .left = 7, .bottom = 23, .right = 68};
    EXPECT_EQ(ScreenPicture(h.page(), lowerHalf), R"(
║            Below, you see selected idea no. 2              ║
║ ┌────────────────────────────────────────────────────────┐ ║
║ │ Walk dogs                                              │ ║
║ └────────────────────────────────────────────────────────┘ ║
║    Please evaluate this idea, using the criteria below     ║
║                     Press F1 for help                      ║
║   Criterion                                 Rating (1-9)   ║
║────────────────────────────────────────────────────────────║
║   Low start-up cost                               ░        ║
║                                                            ║
║                                                            ║
║                                                            ║
║                                                            ║
╚════════════════════════════════════════════════════════════╝
)");
    // Every row but the idea field is plain stage colour, so nothing of idea 1's rating rows
    // remains highlighted.
    EXPECT_EQ(ScreenAttributes(h.page(), lowerHalf, kLegend), R"(
yyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyy
yyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyy
yyyggggggggggggggggggggggggggggggggggggggggggggggggggggggggyyy
yyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyy
yyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyy
yyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyy
yyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyy
yyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyy
yyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyy
yyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyy
yyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyy
yyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyy
yyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyy
yyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyy
)");
}

// Each text is run three times from a fresh session. A run stops where the queued keys end, so
// each block checks a different point in the same key sequence.
TEST(Evaluation, RatingsOutsideOneToNineAreRefusedAndEditedAgain) {
    for (std::string typed : {"0", "a", " ", "", "-", "."}) {
        SCOPED_TRACE("typed '" + typed + "'");
        {  // the notice
            Headless<App> h;
            Prepare(h.app.session, {});
            h.type(typed + "\r");
            ASSERT_FALSE(h.run([&] { Evaluation(h.app); }));
            // The notice is drawn at row 8, with its OK button at row 11, column 39.
            EXPECT_EQ(h.text(8, 19, 43), " Your rating MUST be within the 1-9 range! ");
            EXPECT_EQ(h.text(11, 39, 2), "OK");
        }
        {  // the same field again, empty, so that the next digit has room
            Headless<App> h;
            Prepare(h.app.session, {});
            // The second Enter dismisses the notice.
            h.type(typed + "\r\r");
            ASSERT_FALSE(h.run([&] { Evaluation(h.app); }));
            // Row 8 showing the heading line again proves the area under the box was restored.
            EXPECT_EQ(h.text(8, 15, 44), "You have selected 2 ideas to reach this goal");  // box gone
            EXPECT_EQ(h.text(18, 59, 1), std::string(1, kFill));
            // Row 19 is still blank because the second criterion's row is drawn only once the
            // first is rated.
            EXPECT_EQ(h.text(19, 11, 9), "         ");  // still on the first criterion
            // A refused text leaves the stored rating at 0.
            EXPECT_EQ(h.app.session.ratings[1][1], 0);
            EXPECT_EQ(h.cursor().row, 18);
            EXPECT_EQ(h.cursor().column, 59);
        }
        {  // the digit typed next is taken, with nothing to delete first
            Headless<App> h;
            Prepare(h.app.session, {});
            // After the refusal, 9 rates the first criterion, then 1, 1, 1 rate the rest: four
            // ratings for the two default ideas. The stage then finishes, so run returns true.
            h.type(typed + "\r\r9\r1\r1\r1\r");
            ASSERT_TRUE(h.run([&] { Evaluation(h.app); }));
            EXPECT_EQ(h.app.session.ratings[1][1], 9);
            // The typed text is kept beside the number, as the weights are.
            EXPECT_EQ(h.app.session.ratingTexts[1][1], "9");
        }
    }
}

// The score is the mean over criteria of rating × weight / 9. Bake bread: (1·9/9 + 1·3/9) / 2 = (1
// + 1/3) / 2 = 2/3. Repair bikes: (9·9/9 + 6·3/9) / 2 = (9 + 2) / 2 = 5.5.
TEST(Evaluation, ScoresAreWeightedMeansAndIdeasAreRankedBestFirst) {
    Headless<App> h;
    Session& s = h.app.session;
    Prepare(s, {.criteria = {{"Low start-up cost", 9}, {"Fun to do", 3}},
                .ideas = {"Bake bread", "Walk dogs", "Repair bikes"},
                .tagged = {1, 3}});
    s.sessionSaved = true;
    // Records Evaluation as the main menu's choice, so the check at the end shows the stage leaves
    // that choice as it found it.
    ChoseFromMainMenu(h.app, MenuItem::Evaluation);
    // Ideas are rated in tag order: position 1 first, then position 3.
    h.type("1\r1\r");  // Bake bread: terms 1 and 1/3
    h.type("9\r6\r");  // Repair bikes: terms 9 and 2
    ASSERT_TRUE(h.run([&] { Evaluation(h.app); }));

    EXPECT_EQ(s.rankedCount, 2);
    EXPECT_EQ(s.rankedIdeas[1], "Repair bikes");
    EXPECT_EQ(s.rankedIdeas[2], "Bake bread");
    // Scores are indexed by rank, so scores[1] belongs to rankedIdeas[1].
    EXPECT_EQ(s.scores[1], 5.5f);
    EXPECT_EQ(s.scores[2], static_cast<float>(2.0 / 3.0));
    // Ratings stay in the order the ideas were tagged.
    EXPECT_EQ(s.ratings[1][1], 1);
    EXPECT_EQ(s.ratings[1][2], 1);
    // Repair bikes ranks first yet its ratings sit in row 2, its place among the tagged ideas.
    EXPECT_EQ(s.ratings[2][1], 9);
    EXPECT_EQ(s.ratings[2][2], 6);
    EXPECT_EQ(s.ratingTexts[2][2], "6");
    EXPECT_FALSE(s.sessionSaved);
    EXPECT_EQ(MenuChoiceOf(h.app), MenuItem::Evaluation);  // the main menu moves on to the final results itself
    // The screen is wiped to yellow on blue on leaving.
    for (int row : {1, 12, 25})
        for (int column : {1, 40, 80}) {
            EXPECT_EQ(h.ch(row, column), ' ');
            EXPECT_EQ(h.attr(row, column), 30);
        }
}

// Every idea scores 5 × 9 / 9 = 5. The order pinned here is the one the ranking yields for equal
// scores: neither tag order nor its reverse.
TEST(Evaluation, EqualScoresKeepTheRankingsOrderOfTies) {
    Headless<App> h;
    Session& s = h.app.session;
    Prepare(s, {.criteria = {{"Low start-up cost", 9}},
                .ideas = {"one", "two", "three", "four", "five"},
                .tagged = {1, 2, 3, 4, 5}});
    h.type("5\r5\r5\r5\r5\r");
    ASSERT_TRUE(h.run([&] { Evaluation(h.app); }));
    ASSERT_EQ(s.rankedCount, 5);
    EXPECT_EQ((std::vector<std::string>{s.rankedIdeas.begin() + 1, s.rankedIdeas.begin() + 6}),
              (std::vector<std::string>{"three", "five", "one", "two", "four"}));
}

TEST(Evaluation, ASecondEvaluationOffersTheRatingsTypedTheFirstTime) {
    Headless<App> h;
    Session& s = h.app.session;
    Prepare(s, {});
    // Bake bread: (7 + 2·3/9) / 2 ≈ 3.83. Repair bikes: (3 + 8·3/9) / 2 ≈ 2.83. So Bake bread
    // ranks first.
    h.type("7\r2\r3\r8\r");
    ASSERT_TRUE(h.run([&] { Evaluation(h.app); }));
    ASSERT_EQ(s.rankedIdeas[1], "Bake bread");

    // The second time round the fields open with those texts; the user only checks them.
    h.type("\r");
    ASSERT_FALSE(h.run([&] { Evaluation(h.app); }));
    EXPECT_EQ(h.text(18, 59, 1), "7");
    EXPECT_EQ(h.text(19, 59, 1), "2");
    EXPECT_EQ(h.cursor().row, 19);

    // Ratings are cleared so the second pass can only get its numbers from the kept rating texts.
    s.ratings = {};
    // The stage starts over. Four Enters accept the four offered texts and finish, reproducing the
    // first ranking.
    h.type("\r\r\r\r");
    ASSERT_TRUE(h.run([&] { Evaluation(h.app); }));
    EXPECT_EQ(s.ratings[1][1], 7);
    EXPECT_EQ(s.ratings[1][2], 2);
    EXPECT_EQ(s.ratings[2][1], 3);
    EXPECT_EQ(s.ratings[2][2], 8);
    EXPECT_EQ(s.rankedIdeas[1], "Bake bread");
    EXPECT_EQ(s.rankedIdeas[2], "Repair bikes");
}

TEST(Evaluation, NeverTakesMoreThanFiftyIdeas) {
    // The selection refuses a 51st tag; marks set some other way must still not overflow the
    // evaluation's tables.
    Headless<App> h;
    Session& s = h.app.session;
    // One criterion, so each idea's score equals its rating: 4 × 9 / 9 = 4.
    Work work{.criteria = {{"Low start-up cost", 9}}, .ideas = {}, .tagged = {}};
    for (int i = 1; i <= 60; ++i) {
        work.ideas.push_back("idea " + std::to_string(i));
        work.tagged.push_back(i);
    }
    Prepare(s, work);
    // Sixty positions are tagged, yet the heading counts 50: only the first fifty are taken.
    ASSERT_FALSE(h.run([&] { Evaluation(h.app); }));
    EXPECT_EQ(h.text(8, 15, 45), "You have selected 50 ideas to reach this goal");

    Headless<App> rated;
    Prepare(rated.app.session, work);
    // Ideas 1 to 50 are rated in tag order, odd ones 4 and even ones 6.
    for (int i = 1; i <= 50; ++i) rated.type(i % 2 ? "4\r" : "6\r");
    ASSERT_TRUE(rated.run([&] { Evaluation(rated.app); }));
    const Session& r = rated.app.session;
    EXPECT_EQ(r.rankedCount, 50);
    std::vector<bool> ranked(61, false);
    for (int i = 1; i <= 50; ++i) {
        // Drops the five characters of "idea " to leave the idea's number.
        int idea = std::stoi(r.rankedIdeas[i].substr(5));
        ranked[idea] = true;
        // The 25 even ideas, scoring 6, fill ranks 1 to 25.
        EXPECT_EQ(idea % 2 == 0, i <= 25) << r.rankedIdeas[i] << " ranked " << i;  // the 6s first
        EXPECT_EQ(r.scores[i], i <= 25 ? 6.0f : 4.0f);
        // Ratings stay in tag order, so row i holds idea i's rating, 4 when i is odd.
        EXPECT_EQ(r.ratings[i][1], i % 2 ? 4 : 6);
    }
    // Ideas 51 to 60 appear nowhere in the ranking.
    for (int idea = 1; idea <= 60; ++idea) EXPECT_EQ(ranked[idea], idea <= 50) << "idea " << idea;
}

TEST(Evaluation, IdeasTaggedBeyondALoadedSessionsListAreNotEvaluated) {
    // Tags of an earlier selection outlive loading a session with fewer ideas; only those
    // positions that still hold an idea are evaluated.
    Headless<App> h;
    Session& s = h.app.session;
    // Position 4 is tagged and still holds "a4", but the idea count drops to 3 below. Only
    // positions 1 and 3 take ratings: 2 for Knit hats, 8 for Sell honey.
    Prepare(s, {.criteria = {{"Low start-up cost", 9}}, .ideas = {"a1", "a2", "a3", "a4"}, .tagged = {1, 3, 4}});
    s.ideaCount = 3;
    s.ideas[1] = "Knit hats";
    s.ideas[3] = "Sell honey";
    h.type("2\r8\r");
    ASSERT_TRUE(h.run([&] { Evaluation(h.app); }));
    EXPECT_EQ(s.rankedCount, 2);
    EXPECT_EQ(s.rankedIdeas[1], "Sell honey");
    EXPECT_EQ(s.rankedIdeas[2], "Knit hats");

    // With fewer than two of them left there is nothing to compare.
    Headless<App> few;
    // Two tags, but only position 2 lies within the idea count of 2. One idea is left, so the
    // stage refuses although the tag count is 2.
    Prepare(few.app.session, {.criteria = {{"Low start-up cost", 9}}, .ideas = {"a1", "a2", "a3"}, .tagged = {2, 3}});
    few.app.session.ideaCount = 2;
    // True: the refusal returns without waiting for a key.
    ASSERT_TRUE(few.run([&] { Evaluation(few.app); }));
    EXPECT_EQ(SpokenLines(few.app), kCannotCompare);
    EXPECT_EQ(OfferedNext(few.app), MenuItem::ChooseIdeas);
}

TEST(Evaluation, RatesOnlyTheCriteriaInUseWhateverStaleTextLiesBeyondThem) {
    // Loading a session with fewer criteria may leave an earlier session's names past the count.
    Headless<App> h;
    Session& s = h.app.session;
    Prepare(s, {.criteria = {{"Low start-up cost", 9}, {"Fun to do", 3}}});
    // A name and a weight past the criterion count of 2. A third row or any use of weight 9 in the
    // scores would show they were read.
    s.criteria[3] = "stale criterion";
    s.weights[3] = 9;
    // Rates idea 1's two criteria. Row 20, where a third criterion would go, must stay blank, and
    // the screen moves to idea 2.
    h.type("9\r6\r");
    ASSERT_FALSE(h.run([&] { Evaluation(h.app); }));
    EXPECT_EQ(h.text(20, 11, 15), std::string(15, ' '));
    EXPECT_EQ(h.text(10, 20, 35), "Below, you see selected idea no. 2 ");
    // The stage starts over: 9 and 6 for Bake bread, then 1 and 1 for Repair bikes. The scores
    // equal the scoring test's numbers with the ideas swapped, so the stale weight played no part.
    h.type("9\r6\r1\r1\r");
    ASSERT_TRUE(h.run([&] { Evaluation(h.app); }));
    EXPECT_EQ(s.rankedIdeas[1], "Bake bread");
    EXPECT_EQ(s.scores[1], 5.5f);
    EXPECT_EQ(s.scores[2], static_cast<float>(2.0 / 3.0));

    // No criterion in use at all: refused, never a score divided by zero.
    Headless<App> none;
    // A count of 0 with a stale name in slot 1: the count alone decides, and the warning is given.
    Prepare(none.app.session, {.criteria = {}});
    none.app.session.criteria[1] = "stale criterion";
    ASSERT_TRUE(none.run([&] { Evaluation(none.app); }));
    EXPECT_EQ(SpokenLines(none.app), kNoGoalOrCriteria);
    EXPECT_EQ(OfferedNext(none.app), MenuItem::GoalAndCriteria);
}

}  // namespace
}  // namespace velmor
