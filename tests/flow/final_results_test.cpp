// The final results: the last evaluation's ranking, three ideas at a time, over the picture.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "stage_keys.h"
#include "stages/stages.h"
#include "support/headless.h"
#include "support/named_values.h"

namespace velmor {
namespace {

using test::Ext;
using test::Headless;
using test::HelpTopicOf;
using test::TypeKeys;

// The same value as the evaluation's legend entry 'g'.
constexpr int kListAttribute = 112;  // black on light grey

// Pads an idea to the 54 columns a list row shows, so expected rows compare directly with text
// read from the screen.
std::string Row(const std::string& idea) { return idea + std::string(54 - idea.size(), ' '); }

// Fills ranks 1 to count with names carrying their rank, so a shown row tells which rank it is.
void GiveRanking(Session& s, int count) {
    s.rankedCount = count;
    for (int i = 1; i <= count; ++i) s.rankedIdeas[i] = "Ranked idea " + std::to_string(i);
}

// The three list rows (11 to 13, columns 14 to 67) as the user sees them.
std::vector<std::string> ListRows(const Headless<App>& h) {
    // Each row is read from column 14 for 54 characters.
    return {h.text(11, 14, 54), h.text(12, 14, 54), h.text(13, 14, 54)};
}

// With no ranking, the three rows are blank but still in list colour. The help topic is set to
// Evaluation first, so the check shows the stage sets its own.
TEST(FinalResults, BeforeAnyEvaluationShowsThreeBlankRowsAndOnlyEscLeaves) {
    Headless<App> h;
    h.app.setHelpTopic(HelpTopic::Evaluation);
    // Down, End, PgDn and Enter: none of them leaves the stage, so run stops waiting for a key.
    TypeKeys(h, Ext(keys::Down.scan) + Ext(keys::End.scan) + Ext(keys::PgDn.scan) + "\r");
    ASSERT_FALSE(h.run([&] { FinalResults(h.app); }));
    EXPECT_EQ(HelpTopicOf(h.app), HelpTopic::FinalResults);
    const std::string blank(54, ' ');
    EXPECT_EQ(ListRows(h), (std::vector<std::string>{blank, blank, blank}));
    for (int row = 11; row <= 13; ++row) {
        EXPECT_EQ(h.attr(row, 14), kListAttribute);
        EXPECT_EQ(h.attr(row, 67), kListAttribute);
    }

    // Esc leaves the stage, and run returns true.
    TypeKeys(h, "\x1b");
    ASSERT_TRUE(h.run([&] { FinalResults(h.app); }));
    // Left with the screen wiped to yellow on blue.
    for (int row : {1, 12, 25})
        for (int column : {1, 14, 80}) {
            EXPECT_EQ(h.ch(row, column), ' ');
            EXPECT_EQ(h.attr(row, column), 30);
        }
}

// The list shows three ranks at a time. End shows the last three (5 to 7 of 7), Home the first
// three, and Down moves one rank. With two ideas nothing moves and the third row stays blank.
TEST(FinalResults, ShowsTheRankingBestFirstAndScrollsWithinIt) {
    struct Case {
        const char* what;
        int ranked;
        std::string keys;
        std::vector<std::string> rows;
    };
    const std::string blank(54, ' ');
    const Case cases[] = {
        {"two ideas", 2, "", {Row("Ranked idea 1"), Row("Ranked idea 2"), blank}},
        {"two ideas do not scroll",
         2,
         Ext(keys::Down.scan) + Ext(keys::End.scan) + Ext(keys::PgDn.scan) + "\r",
         {Row("Ranked idea 1"), Row("Ranked idea 2"), blank}},
        {"seven ideas", 7, "", {Row("Ranked idea 1"), Row("Ranked idea 2"), Row("Ranked idea 3")}},
        {"seven ideas, End",
         7,
         Ext(keys::End.scan),
         {Row("Ranked idea 5"), Row("Ranked idea 6"), Row("Ranked idea 7")}},
        {"seven ideas, End then Home",
         7,
         Ext(keys::End.scan) + Ext(keys::Home.scan),
         {Row("Ranked idea 1"), Row("Ranked idea 2"), Row("Ranked idea 3")}},
        {"seven ideas, Down",
         7,
         Ext(keys::Down.scan),
         {Row("Ranked idea 2"), Row("Ranked idea 3"), Row("Ranked idea 4")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Headless<App> h;
        GiveRanking(h.app.session, c.ranked);
        TypeKeys(h, c.keys);
        ASSERT_FALSE(h.run([&] { FinalResults(h.app); }));
        EXPECT_EQ(ListRows(h), c.rows);
        EXPECT_EQ(h.attr(11, 14), kListAttribute);
        EXPECT_EQ(h.attr(13, 67), kListAttribute);
        TypeKeys(h, "\x1b");
        ASSERT_TRUE(h.run([&] { FinalResults(h.app); }));
        // Looking and scrolling leave the ranking itself unchanged.
        EXPECT_EQ(h.app.session.rankedCount, c.ranked);
        EXPECT_EQ(h.app.session.rankedIdeas[1], "Ranked idea 1");
    }
}

// The user's way there: tag, evaluate, look; then tag again, look, evaluate again, look.
TEST(FinalResults, ShowTheLastEvaluationUntilTheNextOne) {
    Headless<App> h;
    Session& s = h.app.session;
    s.goal = "Earn a living from home";
    s.criterionCount = 1;
    s.criteria[1] = "Low start-up cost";
    s.weights[1] = 9;
    s.weightTexts[1] = "9";
    s.ideaCount = 4;
    s.ideas[1] = "Bake bread";
    s.ideas[2] = "Walk dogs";
    s.ideas[3] = "Repair bikes";
    s.ideas[4] = "Sell honey";

    const std::string down = Ext(keys::Down.scan);
    // Space tags the idea under the cursor, and Down moves one idea, so positions 1 and 3 are
    // tagged. Enter leaves the selection.
    TypeKeys(h, " " + down + " \r");  // tag Bake bread and Repair bikes
    ASSERT_TRUE(h.run([&] { IdeaSelection(h.app); }));
    // One criterion, so the scores are 3 and 8, and Repair bikes ranks first.
    TypeKeys(h, "3\r8\r");
    ASSERT_TRUE(h.run([&] { Evaluation(h.app); }));
    ASSERT_FALSE(h.run([&] { FinalResults(h.app); }));
    EXPECT_EQ(ListRows(h), (std::vector<std::string>{Row("Repair bikes"), Row("Bake bread"), std::string(54, ' ')}));
    TypeKeys(h, "\x1b");
    ASSERT_TRUE(h.run([&] { FinalResults(h.app); }));

    // A new selection without evaluating leaves the results as they were.
    TypeKeys(h, down + " " + down + down + " \r");  // Walk dogs and Sell honey
    ASSERT_TRUE(h.run([&] { IdeaSelection(h.app); }));
    // Still the first ranking: the new tags alone do not touch it.
    ASSERT_FALSE(h.run([&] { FinalResults(h.app); }));
    EXPECT_EQ(ListRows(h), (std::vector<std::string>{Row("Repair bikes"), Row("Bake bread"), std::string(54, ' ')}));
    TypeKeys(h, "\x1b");
    ASSERT_TRUE(h.run([&] { FinalResults(h.app); }));

    // Evaluating again replaces them.
    TypeKeys(h, "2\r9\r");
    ASSERT_TRUE(h.run([&] { Evaluation(h.app); }));
    ASSERT_FALSE(h.run([&] { FinalResults(h.app); }));
    EXPECT_EQ(ListRows(h), (std::vector<std::string>{Row("Sell honey"), Row("Walk dogs"), std::string(54, ' ')}));
}

}  // namespace
}  // namespace velmor
