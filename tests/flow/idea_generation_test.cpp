// The idea generation: the refusals, the screen with its random pair and idea bar, the command
// words, the praise at the milestones and the end at 200 ideas.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow/screen_log.h"
#include "stages/idea_generation.h"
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
using test::ScreenLog;
using test::ScreenPicture;

// Raw attribute bytes the stage is expected to write; the checks compare them with the page's
// attribute cells, so a changed colour shows up as a number mismatch.
constexpr int kYellowOnBlue = 30;
constexpr int kYellowOnGreen = 46;
constexpr int kYellowOnRed = 78;
constexpr int kRedOnGreen = 36;
constexpr int kBlackOnGrey = 112;
// Three-cell strings that one row of the idea bar must match, empty or filled, as read back with
// h.text(row, 4, 3).
const std::string kLightShade(3, '\xB0');
const std::string kFullBlock(3, '\xDB');
// The tone frequencies, in order, that both the maximum notice and the five-to-go warning are
// expected to play.
const std::vector<double> kSoundEffect{300, 1200, 900};

// The stage's colours: the frame red on blue, the screen yellow on blue, the bar and the marker
// yellow on green with the bar's filled rows red on green and its count yellow on red, the
// shadows.
// clang-format off
const test::AttributeLegend kLegend{
    {'r', Attribute(Colour::Red, Colour::Blue)}, {'y', kYellowOnBlue},      {'g', kYellowOnGreen},
    {'f', kRedOnGreen},                          {'c', kYellowOnRed},       {'s', kShadowAttribute}};
// clang-format on

struct Assets {
    // Entries appended in order to the session's lists; either side may be empty to provoke the
    // refusal.
    std::vector<std::string> tangibles;
    std::vector<std::string> intangibles;
};

// Appends the assets after any the session already holds, pre-incrementing each count, so the
// lists fill from index 1 and index 0 stays untouched. Ideas 1 to ideas become "idea 1", "idea 2"
// and so on, and ideaCount is set outright, so the stage starts as if those ideas had been typed
// earlier.
void Load(Headless<App>& h, const Assets& assets, int ideas = 0) {
    Session& s = h.app.session;
    for (const auto& t : assets.tangibles) s.tangibles[++s.tangibleCount] = t;
    for (const auto& i : assets.intangibles) s.intangibles[++s.intangibleCount] = i;
    for (int k = 1; k <= ideas; ++k) s.ideas[k] = "idea " + std::to_string(k);
    s.ideaCount = ideas;
}

// One entry on each side, for tests where the pair's content does not matter.
const Assets kOnePair{{"van"}, {"baking"}};

// Builds the 51 cells that follow the box border on a pair row: "- van" is 5 characters and is
// padded with 46 blanks, so any text left over from a longer earlier label makes a comparison
// fail.
std::string PairLine(const std::string& asset) {
    std::string line = "- " + asset;
    return line + std::string(51 - line.size(), ' ');
}

// Lists the frequencies of every tone recorded on h.sound, in playing order, so whole tunes can be
// compared.
std::vector<double> Frequencies(const Headless<App>& h) {
    std::vector<double> out;
    for (const Tone& tone : h.sound->tones) out.push_back(tone.frequency);
    return out;
}

// Tries no assets at all, tangibles only and intangibles only. Each must bring the adviser's
// message and point the main menu at asset input, without opening the stage screen or clearing
// sessionSaved.
TEST(IdeaGeneration, WithoutAssetsOnBothSidesTheAdviserSendsTheUserToAssetEntry) {
    for (const Assets& assets : {Assets{}, Assets{{"van"}, {}}, Assets{{}, {"baking"}}}) {
        SCOPED_TRACE(std::to_string(assets.tangibles.size()) + " tangibles");
        Headless<App> h;
        ScreenLog log(h);
        Load(h, assets);
        h.app.session.sessionSaved = true;
        ChoseFromMainMenu(h.app, MenuItem::IdeaGeneration);
        EXPECT_TRUE(h.run([&] { IdeaGeneration(h.app); }));
        EXPECT_EQ(OfferedNext(h.app), MenuItem::AssetsInput);
        EXPECT_TRUE(h.app.session.sessionSaved) << "the session is not touched";
        EXPECT_TRUE(log.showed(9, 33, "Miss Take says:"));
        EXPECT_TRUE(log.showed(11, 33, "It is not possible to generate"));
        EXPECT_TRUE(log.showed(12, 33, "ideas when you have no assets"));
        EXPECT_TRUE(log.showed(13, 33, "base."));
        EXPECT_TRUE(log.showed(14, 33, "So please enter your tangible"));
        EXPECT_TRUE(log.showed(15, 33, "and intangible assets first."));
        EXPECT_FALSE(log.showed(4, 21, "Below, you see")) << "the stage's screen never shows";
    }
}

// With 200 ideas stored, the stage shows only the maximum notice with its tune and leaves
// sessionSaved and the idea screen alone.
TEST(IdeaGeneration, AtTwoHundredIdeasOnlyTheMaximumNoticeShows) {
    Headless<App> h;
    ScreenLog log(h);
    Load(h, kOnePair, 200);
    h.app.session.sessionSaved = true;
    ChoseFromMainMenu(h.app, MenuItem::IdeaGeneration);
    EXPECT_TRUE(h.run([&] { IdeaGeneration(h.app); }));
    EXPECT_EQ(MenuChoiceOf(h.app), MenuItem::IdeaGeneration) << "the main menu moves on to item 5";
    EXPECT_TRUE(h.app.session.sessionSaved);
    EXPECT_TRUE(log.showed(11, 42, "You have reached the maximum"));
    EXPECT_TRUE(log.showed(15, 42, "moved to the next menu item."));
    EXPECT_FALSE(log.showed(4, 21, "Below, you see"));
    EXPECT_EQ(Frequencies(h), kSoundEffect);
}

// Entering with 12 ideas draws the full screen and then waits for input, so run reports false.
// Merely entering clears sessionSaved and selects the stage's help topic.
TEST(IdeaGeneration, TheScreenShowsTheBarThePairAndTheField) {
    Headless<App> h;
    Load(h, kOnePair, 12);
    h.app.session.sessionSaved = true;
    EXPECT_FALSE(h.run([&] { IdeaGeneration(h.app); }));
    EXPECT_FALSE(h.app.session.sessionSaved);
    EXPECT_EQ(HelpTopicOf(h.app), HelpTopic::IdeaGeneration);
    // The block frame, the idea bar with its count, the marker at the left, the pair in its box
    // with a shadow, the instructions and an empty field of 52 cells.
    EXPECT_EQ(ScreenPicture(h.page(), {}), R"(
█▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀█
█ ╔═══╗                                                                  ╒═╕   █
█ ║░░░║                                                                  │<│   █
█ ║░░░║             Below, you see a randomly produced pair of the       ╘═╛   █
█ ║░░░║           intangible and tangible assets you entered before            █
█ ║░░░║                                                                        █
█ ║░░░║        ╔══════════════════════════════════════════════════════╗        █
█ ║░░░║        ║ - van                                                ║        █
█ ║░░░║        ║ - baking                                             ║        █
█ ║░░░║        ╚══════════════════════════════════════════════════════╝        █
█ ║░░░║                                                                        █
█ ║░░░║                                                                        █
█ ║░░░║                                                                        █
█ ║░░░║             Please enter your ideas below. Enter (N)EW for             █
█ ║░░░║          a new pair of assets or (S)TOP to return to Main Menu         █
█ ║░░░║                                                                        █
█ ║░░░║           Enter (L)IST to view your ideas. Press F1 for help           █
█ ║░░░║                                                                        █
█ ║░░░║        ╔══════════════════════════════════════════════════════╗        █
█ ║░░░║        ║ ░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░ ║        █
█ ║░░░║        ╚══════════════════════════════════════════════════════╝        █
█ ║███║                                                                        █
█ ║ 12║                                                                        █
█ ╚═══╝                                                                        █
█▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄█
)");
    // Twelve ideas fill one bar row, so only row 22 shows the filled colour (f) and row 23 the
    // count colour (c). The 's' cells are the shadows to the right of and below each box.
    EXPECT_EQ(ScreenAttributes(h.page(), {}, kLegend), R"(
rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr
rrgggggrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrgggrrrr
rrgggggrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrgggssrr
rrgggggrrrrrrrrrrrrryyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyrrrrrrrgggssrr
rrgggggrrrrrrrrrrryyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyrrrrrrrsssrr
rrgggggrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr
rrgggggrrrrrrrryyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyrrrrrrrrr
rrgggggrrrrrrrryyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyssrrrrrrr
rrgggggrrrrrrrryyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyssrrrrrrr
rrgggggrrrrrrrryyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyssrrrrrrr
rrgggggrrrrrrrrrrssssssssssssssssssssssssssssssssssssssssssssssssssssssssrrrrrrr
rrgggggrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr
rrgggggrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr
rrgggggrrrrrrrrrrrrryyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyrrrrrrrrrrrrrr
rrgggggrrrrrrrrrryyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyrrrrrrrrrr
rrgggggrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr
rrgggggrrrrrrrrrrryyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyrrrrrrrrrrrr
rrgggggrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr
rrgggggrrrrrrrryyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyrrrrrrrrr
rrgggggrrrrrrrryyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyssrrrrrrr
rrgggggrrrrrrrryyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyssrrrrrrr
rrgfffgrrrrrrrrrrssssssssssssssssssssssssssssssssssssssssssssssssssssssssrrrrrrr
rrgcccgrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr
rrgggggrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr
rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr
)");
    // The cursor waits, visible, at the first cell of the idea field.
    EXPECT_EQ(h.cursor(), (Cursor{20, 18, true}));
}

// The cases pin the filled rows to count / 10 rounded down, counted upward from row 22. For
// example, 105 gives 10 rows, so rows 13 to 22 are filled and rows 3 to 12 stay shaded. 199 still
// gives 19, and only 200 fills all 20.
TEST(IdeaBar, FillsOneRowForEveryTenIdeas) {
    struct Case {
        int count;
        int filledRows;
    };
    for (auto [count, filledRows] :
         {Case{0, 0}, {9, 0}, {10, 1}, {19, 1}, {20, 2}, {105, 10}, {195, 19}, {199, 19}, {200, 20}}) {
        SCOPED_TRACE(count);
        Headless<App> h;
        IdeaBar(h.app, count);
        EXPECT_EQ(h.ch(2, 3), 201);
        EXPECT_EQ(h.ch(24, 7), 188);
        EXPECT_EQ(h.attr(2, 3), kYellowOnGreen);
        EXPECT_EQ(h.attr(25, 5), 7) << "no shadow";
        // A row is filled when it lies among the lowest filledRows rows: with 3, only rows 20, 21
        // and 22 pass row > 19.
        for (int row = 22; row >= 3; --row) {
            bool filled = row > 22 - filledRows;
            EXPECT_EQ(h.text(row, 4, 3), filled ? kFullBlock : kLightShade) << "row " << row;
            EXPECT_EQ(h.attr(row, 4), filled ? kRedOnGreen : kYellowOnGreen) << "row " << row;
        }
        std::string number = std::to_string(count);
        // The count is right-aligned in three cells: 9 becomes "  9", and 105 stays "105".
        EXPECT_EQ(h.text(23, 4, 3), std::string(3 - number.size(), ' ') + number);
        EXPECT_EQ(h.attr(23, 4), kYellowOnRed);
        // Drawing the bar must also leave the app's current foreground and background at these
        // values.
        EXPECT_EQ(h.app.fg, 14);
        EXPECT_EQ(h.app.bg, 1);
    }
}

// All entries are queued before the run, each followed by Enter, and then "s" to stop. The table
// shows that an entry under three characters is dropped whatever it says. Anything of three or
// more characters is stored as typed, including blanks only, a longer word that begins with a
// command word, or a repeat.
TEST(IdeaGeneration, StoresIdeasUntilStopAndRedrawsTheBar) {
    struct Case {
        std::string typed;
        bool stored;
    };
    const std::vector<Case> cases{
        {"sell cakes from the van", true},
        {"ab", false},
        {"", false},
        {"   ", true},
        {"News", true},
        {"Stops", true},
        {" s", false},
        {"LISTING", true},
        {"nn", false},
        {std::string(52, 'x'), true},
        {"sell cakes from the van", true},
    };
    Headless<App> h;
    ScreenLog log(h);
    Load(h, kOnePair, 2);
    std::vector<std::string> expected{"idea 1", "idea 2"};
    for (const Case& c : cases) {
        h.type(c.typed + "\r");
        // The expected list grows with each stored entry, starting from the two loaded ideas.
        if (c.stored) expected.push_back(c.typed);
    }
    h.type("s\r");
    EXPECT_TRUE(h.run([&] { IdeaGeneration(h.app); }));
    const Session& s = h.app.session;
    // Copies ideas 1 to ideaCount, skipping the unused index 0, so both the order and the exact
    // text of every stored idea are checked.
    EXPECT_EQ(std::vector<std::string>(s.ideas.begin() + 1, s.ideas.begin() + 1 + s.ideaCount), expected);
    EXPECT_TRUE(h.sound->tones.empty()) << "no milestone reached";
    // Seven entries are stored on top of two, so the bar counts 3 to 9 and never reaches 10; hence
    // no milestone tune and no " 10".
    for (int count = 3; count <= 9; ++count)
        EXPECT_TRUE(log.showed(23, 4, "  " + std::to_string(count))) << "the bar counts " << count;
    EXPECT_FALSE(log.showed(23, 4, " 10"));
    EXPECT_FALSE(h.app.session.sessionSaved);
}

// Stop, short or long and in any mix of case, ends the run and stores nothing. It leaves the menu
// choice on the stage and wipes every cell to a blank in yellow on blue, with the cursor hidden at
// the top left.
TEST(IdeaGeneration, StopInAnyLetterCaseWipesTheScreenAndReturns) {
    for (std::string word : {"S", "s", "STOP", "stop", "Stop", "sTOp"}) {
        SCOPED_TRACE(word);
        Headless<App> h;
        Load(h, kOnePair);
        ChoseFromMainMenu(h.app, MenuItem::IdeaGeneration);
        h.type(word + "\r");
        EXPECT_TRUE(h.run([&] { IdeaGeneration(h.app); }));
        EXPECT_EQ(h.app.session.ideaCount, 0);
        EXPECT_EQ(MenuChoiceOf(h.app), MenuItem::IdeaGeneration);
        for (int row = 1; row <= kRows; ++row) {
            ASSERT_EQ(h.text(row, 1, kColumns), std::string(kColumns, ' ')) << "row " << row;
            for (int column = 1; column <= kColumns; ++column) ASSERT_EQ(h.attr(row, column), kYellowOnBlue);
        }
        EXPECT_EQ(h.cursor(), (Cursor{1, 1, false}));
    }
}

// Counts the draws and answers from a list of fractions in turn.
struct ScriptedFractions {
    // Fractions are handed out in rotation, indexed by the draw count modulo the list size, so a
    // one-entry list answers the same fraction every time.
    std::vector<double> fractions;
    // Points at a counter owned by the test, so the count is still visible after the functor has
    // been copied into randomFractions; the counter must outlive the run.
    int* draws;
    // The clock value passed in is ignored, which makes the draws repeatable.
    double operator()(uint64_t) const {
        double r = fractions[static_cast<size_t>(*draws) % fractions.size()];
        ++*draws;
        return r;
    }
};

// The opening pair takes two draws, and only a whole N or NEW, in any case, takes two more. "News"
// and "  n" are stored as ideas, "no" is too short to store, and "l" opens the list, which Esc
// closes. After each entry the instructions and the field box must still be on screen.
TEST(IdeaGeneration, NewInAnyLetterCaseDrawsANewPairAndNothingElseDoes) {
    const Assets assets{{"van", "garden", "computer", "piano"}, {"baking", "contacts", "French", "sewing"}};
    struct Case {
        std::string typed;
        bool newPair;
        bool stored;
    };
    for (auto [typed, newPair, stored] : {Case{"n", true, false},
                                          {"N", true, false},
                                          {"new", true, false},
                                          {"NEW", true, false},
                                          {"New", true, false},
                                          {"nEw", true, false},
                                          {"News", false, true},
                                          {"no", false, false},
                                          {"  n", false, true},
                                          {"l", false, false}}) {
        SCOPED_TRACE(typed);
        Headless<App> h;
        Load(h, assets);
        int drawn = 0;
        // 0.1 and 0.6 of 4 entries give the first pair 1 and 3, then 0.7 and 0.3 give 3 and 2.
        h.app.randomFractions = ScriptedFractions{{0.1, 0.6, 0.7, 0.3}, &drawn};
        h.type(typed + "\r");
        if (typed == "l") h.press(keys::Esc);
        EXPECT_FALSE(h.run([&] { IdeaGeneration(h.app); }));
        EXPECT_EQ(drawn, newPair ? 4 : 2) << "two draws a pair";
        // Row 8 holds the tangible and row 9 the intangible: the first pair reads van and French,
        // the second computer and contacts.
        EXPECT_EQ(h.text(8, 18, 51), PairLine(newPair ? "computer" : "van"));
        EXPECT_EQ(h.text(9, 18, 51), PairLine(newPair ? "contacts" : "French"));
        EXPECT_EQ(h.app.session.ideaCount, stored ? 1 : 0);
        EXPECT_EQ(h.text(14, 21, 46), "Please enter your ideas below. Enter (N)EW for");
        // The character where the field's box begins must be back after the command.
        EXPECT_EQ(h.ch(19, 16), 201);
    }
}

// A fraction of 0.2 of 2 entries picks the long first labels, and 0.9 picks the short second ones.
// The new pair must therefore blank everything the first pair wrote past "- van" and "- yoga".
TEST(IdeaGeneration, ANewPairBlanksTheLongerOldLine) {
    Headless<App> h;
    Load(h, {{"a tangible asset as long as forty-one chs", "van"}, {"an intangible of some length", "yoga"}});
    int drawn = 0;
    h.app.randomFractions = ScriptedFractions{{0.2, 0.2, 0.9, 0.9}, &drawn};
    h.type("n\r");
    EXPECT_FALSE(h.run([&] { IdeaGeneration(h.app); }));
    EXPECT_EQ(h.text(8, 18, 51), PairLine("van"));
    EXPECT_EQ(h.text(9, 18, 51), PairLine("yoga"));
}

// A fraction of exactly 0 picks entry 0, which Load never fills, so each pair line holds only the
// dash.
TEST(IdeaGeneration, AFractionOfExactlyZeroShowsTheDashAlone) {
    Headless<App> h;
    Load(h, {{"van", "garden"}, {"baking", "sewing"}});
    h.app.randomFractions = [](uint64_t) { return 0.0; };
    EXPECT_FALSE(h.run([&] { IdeaGeneration(h.app); }));
    EXPECT_EQ(h.text(8, 18, 51), PairLine(""));
    EXPECT_EQ(h.text(9, 18, 51), PairLine(""));
}

// With one entry per side, thirty N commands redraw the pair thirty times, and every logged page
// must still read van and baking.
TEST(IdeaGeneration, ASingleAssetOnEachSideGivesTheSamePairEveryTime) {
    Headless<App> h;
    ScreenLog log(h);
    Load(h, kOnePair);
    for (int i = 0; i < 30; ++i) h.type("n\r");
    EXPECT_FALSE(h.run([&] { IdeaGeneration(h.app); }));
    // More than 30 logged pages shows the redraws were captured, so the loop below really checked
    // them.
    ASSERT_GT(log.pages.size(), 30u);
    for (const TextPage& page : log.pages) {
        EXPECT_EQ(page.text(8, 18, 51), PairLine("van"));
        EXPECT_EQ(page.text(9, 18, 51), PairLine("baking"));
    }
}

// The pairs on screen come from the clock-mixed generator: the tangible on the upper line,
// the intangible below, every entry of both lists in turn, and not always at the same place.
TEST(IdeaGeneration, RandomPairsCoverBothListsIndependently) {
    // Each label starts with t or i and a digit, so two characters read from a pair row name the
    // entry.
    const Assets assets{{"t1 van", "t2 garden", "t3 computer"}, {"i1 baking", "i2 contacts", "i3 French"}};
    Headless<App> h;
    ScreenLog log(h);
    Load(h, assets);
    // Each N comes three ticks after the previous key, so the clock handed to the generator moves
    // on between pairs.
    for (int i = 0; i < 90; ++i) h.pressAfterTicks(Key{'n', 0}, 3).type("\r");
    EXPECT_FALSE(h.run([&] { IdeaGeneration(h.app); }));
    std::array<std::array<int, 3>, 3> seen{};
    int pairs = 0;
    for (const TextPage& page : log.pages) {
        if (page.text(20, 18, 1) != "\xB0") continue;  // a fresh field waits: one pair each
        // Column 20 skips the border and the dash, so "- t2 garden" yields "t2".
        std::string upper = page.text(8, 20, 2), lower = page.text(9, 20, 2);
        ASSERT_EQ(upper[0], 't');
        ASSERT_EQ(lower[0], 'i');
        // seen[t][i] counts pairs by tangible and intangible position, 0-based.
        ++seen[upper[1] - '1'][lower[1] - '1'];
        ++pairs;
    }
    EXPECT_GE(pairs, 90);
    // If both draws of a pair always took the same fraction, every pair would land on the
    // diagonal. The bound, for example under 60 of 90 pairs, rules that out.
    int samePlace = seen[0][0] + seen[1][1] + seen[2][2];
    EXPECT_LT(samePlace, pairs * 2 / 3) << "the two draws of a pair are not tied together";
    // Each of the nine combinations must appear at least once.
    for (int t = 0; t < 3; ++t)
        for (int i = 0; i < 3; ++i) EXPECT_GT(seen[t][i], 0) << "pair " << t + 1 << ", " << i + 1;
}

// Both draws of a pair receive the same clock value. The pair drawn after the N, which arrives 50
// ticks later, receives a value at least 50 higher.
TEST(IdeaGeneration, TheGeneratorIsHandedTheClock) {
    Headless<App> h;
    Load(h, kOnePair);
    std::vector<uint64_t> times;
    h.app.randomFractions = [&](uint64_t time) {
        times.push_back(time);
        return 0.5;
    };
    h.pressAfterTicks(Key{'n', 0}, 50).type("\r");
    EXPECT_FALSE(h.run([&] { IdeaGeneration(h.app); }));
    ASSERT_EQ(times.size(), 4u);
    EXPECT_EQ(times[0], times[1]);
    EXPECT_GE(times[2], times[0] + 50);
    EXPECT_EQ(times[2], times[3]);
}

// L or LIST, in any case, typed after a third idea opens the list window with all three ideas and
// blank rows below them. The draw count stays at 2, so the pair is not redrawn.
TEST(IdeaGeneration, ListInAnyLetterCaseShowsTheIdeasAndKeepsThePair) {
    for (std::string word : {"L", "l", "LIST", "list", "List"}) {
        SCOPED_TRACE(word);
        Headless<App> h;
        Load(h, kOnePair, 2);
        int drawn = 0;
        h.app.randomFractions = ScriptedFractions{{0.5}, &drawn};
        h.type("third idea\r" + word + "\r");
        EXPECT_FALSE(h.run([&] { IdeaGeneration(h.app); }));
        EXPECT_EQ(h.app.session.ideaCount, 3);
        EXPECT_EQ(h.text(3, 17, 54), "            LIST OF IDEAS ALREADY ENTERED:            ");
        EXPECT_EQ(h.text(5, 18, 52), "idea 1" + std::string(46, ' '));
        EXPECT_EQ(h.text(7, 18, 52), "third idea" + std::string(42, ' '));
        // Three ideas fill rows 5 to 7, so row 8 is blank.
        EXPECT_EQ(h.text(8, 18, 52), std::string(52, ' '));
        EXPECT_EQ(h.attr(5, 18), kBlackOnGrey);
        EXPECT_EQ(drawn, 2);
    }
}

// Three apps run side by side: plain never lists, listed opens the empty list, and closed opens it
// and then presses End and Esc. Closed must end with the same page bytes and cursor as plain, and
// with no saved window area left.
TEST(IdeaGeneration, ListBeforeTheFirstIdeaShowsAnEmptyWindowAndClosesCleanly) {
    Headless<App> plain, listed, closed;
    for (auto* h : {&plain, &listed, &closed}) {
        Load(*h, kOnePair);
        // A fixed fraction gives all three apps the same pair, so their pages can be compared byte
        // for byte.
        h->app.randomFractions = [](uint64_t) { return 0.5; };
    }
    listed.type("l\r");
    closed.type("l\r").press(keys::End).press(keys::Esc);
    for (auto* h : {&plain, &listed, &closed}) EXPECT_FALSE(h->run([&] { IdeaGeneration(h->app); }));

    EXPECT_EQ(listed.text(3, 17, 54), "            LIST OF IDEAS ALREADY ENTERED:            ");
    // With no ideas, all 15 list rows, 5 to 19, are blank.
    for (int row = 5; row <= 19; ++row) EXPECT_EQ(listed.text(row, 18, 52), std::string(52, ' ')) << "row " << row;

    EXPECT_EQ(closed.page().bytes, plain.page().bytes);
    EXPECT_EQ(closed.cursor(), plain.cursor());
    EXPECT_TRUE(closed.app.WindowSaveArea.empty());
}

// The first run starts from 7 ideas and stores two more, around a dropped "ab", a new pair and a
// list opened and closed, so it reaches only 9: no praise and no tone. The second run starts from
// 9, stores the tenth idea, and must show the praise in the field with the bar already at 10.
TEST(IdeaGeneration, TheTenthStoredIdeaIsPraisedWithTheFirstName) {
    struct Case {
        std::string firstName;
        std::string line;
    };
    for (auto [firstName, line] :
         {Case{"Ann", "Terrific, Ann, your first 10 ideas!"}, Case{"", "Terrific, , your first 10 ideas!"}}) {
        SCOPED_TRACE("first name '" + firstName + "'");
        Headless<App> h;
        ScreenLog log(h);
        h.app.UserFirstName = firstName;
        Load(h, kOnePair, 7);
        // Dropped entries and commands do not count towards the milestone.
        h.type("eighth\rab\rn\rl\r").press(keys::Esc).type("ninth\r");
        EXPECT_FALSE(h.run([&] { IdeaGeneration(h.app); }));
        EXPECT_EQ(h.app.session.ideaCount, 9);
        EXPECT_FALSE(log.showed(20, 18, "Terrific"));
        EXPECT_TRUE(h.sound->tones.empty());

        Headless<App> tenth;
        ScreenLog tenthLog(tenth);
        tenth.app.UserFirstName = firstName;
        Load(tenth, kOnePair, 9);
        tenth.type("tenth\r");
        EXPECT_FALSE(tenth.run([&] { IdeaGeneration(tenth.app); }));
        EXPECT_EQ(tenth.app.session.ideaCount, 10);
        // lastShowing returns the last logged page that has this text at row 20, column 18, or
        // null if none has it.
        const TextPage* page = tenthLog.lastShowing(20, 18, line);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->attr(20, 18), kYellowOnRed);
        EXPECT_EQ(page->text(22, 4, 3), kFullBlock) << "the bar is redrawn before the praise";
        EXPECT_EQ(page->text(23, 4, 3), " 10");
        EXPECT_FALSE(tenth.sound->tones.empty()) << "tune 1 plays";
        // After the praise, the field is reset to its 52 empty cells.
        EXPECT_EQ(tenth.text(20, 18, 52), std::string(52, '\xB0')) << "then a fresh field";
    }
}

// "Terrific, " is 10 characters, the name is cut to 20, and ", your first 10 ideas!" is 22, making
// 52 in all, which fills columns 18 to 69 exactly. Columns 70 to 80 of row 20 must match a run
// where no idea was typed, both on the praising page and at the end.
TEST(IdeaGeneration, ALongFirstNameIsCutSoThePraiseStaysInsideTheIdeaBox) {
    const std::string name(40, 'N');  // the longest first name the start-up takes
    Headless<App> h;
    ScreenLog log(h);
    h.app.UserFirstName = name;
    Load(h, kOnePair, 9);
    h.type("tenth\r");
    EXPECT_FALSE(h.run([&] { IdeaGeneration(h.app); }));
    Headless<App> untouched;  // the same screen before any idea is typed
    untouched.app.UserFirstName = name;
    Load(untouched, kOnePair, 9);
    EXPECT_FALSE(untouched.run([&] { IdeaGeneration(untouched.app); }));
    const TextPage& before = untouched.page();
    const std::string line = "Terrific, " + name.substr(0, 20) + ", your first 10 ideas!";
    const TextPage* praised = log.lastShowing(20, 18, line);
    ASSERT_NE(praised, nullptr) << "the praise words whole, the name cut to fit";
    for (const TextPage* page : {praised, static_cast<const TextPage*>(&h.page())}) {
        EXPECT_EQ(page->text(20, 70, 11), before.text(20, 70, 11)) << "frame, shadow and border untouched";
        for (int column = 70; column <= 80; ++column)
            EXPECT_EQ(page->attr(20, column), before.attr(20, column)) << column;
    }
    EXPECT_EQ(h.text(20, 18, 52), std::string(52, '\xB0')) << "then a fresh field";
}

// 194 plus one idea gives 195, which shows the five-to-go warning with the same tune as the
// maximum notice. 199 plus one gives 200: the idea is stored, the top praise shows with a full
// bar, the screen is wiped and the stage returns. Entering again shows only the maximum notice.
TEST(IdeaGeneration, TheLastIdeasBringTheWarningPraiseAndTheEnd) {
    Headless<App> at195;
    ScreenLog log195(at195);
    at195.app.UserFirstName = "Ann";
    Load(at195, kOnePair, 194);
    at195.type("one more\r");
    EXPECT_FALSE(at195.run([&] { IdeaGeneration(at195.app); }));
    EXPECT_TRUE(log195.showed(20, 18, "Attention, Ann, only 5 ideas to go now!"));
    EXPECT_EQ(Frequencies(at195), kSoundEffect);

    Headless<App> at200;
    ScreenLog log200(at200);
    at200.app.UserFirstName = "Ann";
    ChoseFromMainMenu(at200.app, MenuItem::IdeaGeneration);
    Load(at200, kOnePair, 199);
    at200.type("the last idea\r");
    EXPECT_TRUE(at200.run([&] { IdeaGeneration(at200.app); })) << "the stage ends by itself";
    EXPECT_EQ(at200.app.session.ideaCount, 200);
    EXPECT_EQ(at200.app.session.ideas[200], "the last idea");
    EXPECT_EQ(MenuChoiceOf(at200.app), MenuItem::IdeaGeneration);
    const TextPage* page = log200.lastShowing(20, 18, "Wow, you have made it to the top, Ann!");
    ASSERT_NE(page, nullptr);
    // At 200 the count fills all three cells, and the top bar row, row 3, is filled too.
    EXPECT_EQ(page->text(23, 4, 3), "200");
    EXPECT_EQ(page->text(3, 4, 3), kFullBlock);
    EXPECT_FALSE(at200.sound->tones.empty()) << "the opening tune plays";
    for (int row = 1; row <= kRows; ++row)
        ASSERT_EQ(at200.text(row, 1, kColumns), std::string(kColumns, ' ')) << "wiped, row " << row;

    // Clearing the tones leaves nothing from the first entry in the record.
    at200.sound->tones.clear();
    // A new log starts here, so the notice check reads only pages from the second entry.
    ScreenLog reopened(at200);
    EXPECT_TRUE(at200.run([&] { IdeaGeneration(at200.app); }));
    EXPECT_TRUE(reopened.showed(11, 42, "You have reached the maximum"));
    EXPECT_EQ(MenuChoiceOf(at200.app), MenuItem::IdeaGeneration);
    EXPECT_EQ(at200.app.session.ideaCount, 200);
}

}  // namespace
}  // namespace velmor
