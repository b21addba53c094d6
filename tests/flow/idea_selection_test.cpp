// The idea selection: its refusal, the tag list over the ideas, and the marks it leaves behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "stage_keys.h"
#include "stages/shared/stage_screen.h"
#include "stages/stages.h"
#include "support/headless.h"
#include "support/named_values.h"
#include "support/screen_picture.h"

namespace velmor {
namespace {

using test::Ext;
using test::Headless;
using test::HelpTopicOf;
using test::OfferedNext;
using test::ScreenAttributes;
using test::ScreenPicture;
using test::TypeKeys;

constexpr int kPointer = 16;        // the mark of a tagged idea
constexpr int kBarAttribute = 112;  // black on light grey
constexpr int kListAttribute = 46;  // yellow on green

// The stage's colours: the frame red on blue, the screen yellow on blue, the list yellow on
// green with its accept letter light grey on green, the bar, the shadow.
// clang-format off
const test::AttributeLegend kLegend{
    {'r', Attribute(Colour::Red, Colour::Blue)}, {'y', kStageAttribute},  {'g', kListAttribute},
    {'e', Attribute(Colour::LightGrey, Colour::Green)}, {'b', kBarAttribute}, {'s', kShadowAttribute}};
// clang-format on

void GiveIdeas(Session& s, const std::vector<std::string>& ideas) {
    // Sets ideaCount from the list and stores the ideas from index 1, leaving index 0 unused;
    // slots beyond the new count keep whatever they held.
    s.ideaCount = static_cast<int>(ideas.size());
    for (int i = 1; i <= s.ideaCount; ++i) s.ideas[i] = ideas[i - 1];
}

// Produces "Idea number 1" to "Idea number count", one entry per number.
std::vector<std::string> Numbered(int count) {
    std::vector<std::string> ideas;
    for (int i = 1; i <= count; ++i) ideas.push_back("Idea number " + std::to_string(i));
    return ideas;
}

// Collects every index with a non-zero mark, from 0 to kMaxIdeas inclusive and in ascending order,
// so stray marks at either end would also show.
std::vector<int> TaggedIdeas(const Session& s) {
    std::vector<int> numbers;
    for (int i = 0; i <= Session::kMaxIdeas; ++i)
        if (s.tagged[i] != 0) numbers.push_back(i);
    return numbers;
}

// Counts the recorded tones of exactly this frequency, so the tests can count beeps of one kind.
int TonesAt(const Headless<App>& h, double frequency) {
    return static_cast<int>(std::count_if(h.sound->tones.begin(), h.sound->tones.end(),
                                          [&](const Tone& t) { return t.frequency == frequency; }));
}

// Extended keys are held as strings so they can be joined into the key scripts fed through
// TypeKeys.
const std::string kDown = Ext(keys::Down.scan);
const std::string kPgDn = Ext(keys::PgDn.scan);

// The marks, count and selection size set before the run must survive the refusal. The page must
// match its earlier bytes and sessionSaved must stay true: with no ideas, the stage only warns and
// offers Idea Generation next.
TEST(IdeaSelection, WithoutIdeasWarnsAndSendsTheUserToIdeaGeneration) {
    Headless<App> h;
    Session& s = h.app.session;
    s.tagged[4] = 1;
    s.taggedCount = 1;
    s.selectionSize = 7;
    s.sessionSaved = true;
    auto screenBefore = h.page().bytes;
    ASSERT_TRUE(h.run([&] { IdeaSelection(h.app); }));
    EXPECT_EQ(h.app.MessageLines[1], "You cannot pick ideas when there");
    EXPECT_EQ(h.app.MessageLines[2], "are no ideas to be picked!");
    EXPECT_EQ(h.app.MessageLines[3], "Please generate or load ideas");
    EXPECT_EQ(h.app.MessageLines[4], "BEFORE attempting to select");
    EXPECT_EQ(h.app.MessageLines[5], "them!");
    EXPECT_EQ(TonesAt(h, 300), 1);  // one warning box
    EXPECT_EQ(OfferedNext(h.app), MenuItem::IdeaGeneration);
    EXPECT_EQ(h.page().bytes, screenBefore);
    EXPECT_EQ(TaggedIdeas(s), std::vector<int>{4});
    EXPECT_EQ(s.taggedCount, 1);
    EXPECT_EQ(s.selectionSize, 7);
    EXPECT_TRUE(s.sessionSaved);
}

// Twenty ideas are more than the window's fourteen rows, 6 to 19, so the picture shows ideas 1 to
// 14 and the down arrow in the divider below them.
TEST(IdeaSelection, ListsEveryIdeaInTheTagWindowOverTheFramedScreen) {
    Headless<App> h;
    Session& s = h.app.session;
    GiveIdeas(s, Numbered(20));
    s.sessionSaved = true;
    ASSERT_FALSE(h.run([&] { IdeaSelection(h.app); }));

    // Opening the list marks the session unsaved and sets the selection size to the idea count.
    EXPECT_FALSE(s.sessionSaved);
    EXPECT_EQ(s.selectionSize, 20);
    EXPECT_EQ(HelpTopicOf(h.app), HelpTopic::ChoosingIdeas);
    // The block border around the whole screen; the tag window, rows 3 to 22, columns 11 to 68,
    // with its shadow, its title and caption, the bar on the first idea, and a sign that more
    // ideas are below.
    EXPECT_EQ(ScreenPicture(h.page(), {}), R"(
█▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀█
█                                                                        ╒═╕   █
█         ┌────────────────────────────────────────────────────────┐     │>│   █
█         │          SPACEBAR tags/untags idea  F1= Help           │     ╘═╛   █
█         ╞════════════════════════════════════════════════════════╡           █
█         │ Idea number 1                                          │           █
█         │ Idea number 2                                          │           █
█         │ Idea number 3                                          │           █
█         │ Idea number 4                                          │           █
█         │ Idea number 5                                          │           █
█         │ Idea number 6                                          │           █
█         │ Idea number 7                                          │           █
█         │ Idea number 8                                          │           █
█         │ Idea number 9                                          │           █
█         │ Idea number 10                                         │           █
█         │ Idea number 11                                         │           █
█         │ Idea number 12                                         │           █
█         │ Idea number 13                                         │           █
█         │ Idea number 14                                         │           █
█         ├─────────────────────────── ▼ ──────────────────────────┤           █
█         │                   E or ENTER accepts                   │           █
█         └────────────────────────────────────────────────────────┘           █
█                                                                              █
█                                                                              █
█▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄█
)");
    // 'b' marks the bar across the first idea inside the border, and the single 'e' on row 21 is
    // the accept letter.
    EXPECT_EQ(ScreenAttributes(h.page(), {}, kLegend), R"(
rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr
rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrgggrrrr
rrrrrrrrrrggggggggggggggggggggggggggggggggggggggggggggggggggggggggggrrrrrgggssrr
rrrrrrrrrrggggggggggggggggggggggggggggggggggggggggggggggggggggggggggssrrrgggssrr
rrrrrrrrrrggggggggggggggggggggggggggggggggggggggggggggggggggggggggggssrrrrrsssrr
rrrrrrrrrrgbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbgssrrrrrrrrrr
rrrrrrrrrrggggggggggggggggggggggggggggggggggggggggggggggggggggggggggssrrrrrrrrrr
rrrrrrrrrrggggggggggggggggggggggggggggggggggggggggggggggggggggggggggssrrrrrrrrrr
rrrrrrrrrrggggggggggggggggggggggggggggggggggggggggggggggggggggggggggssrrrrrrrrrr
rrrrrrrrrrggggggggggggggggggggggggggggggggggggggggggggggggggggggggggssrrrrrrrrrr
rrrrrrrrrrggggggggggggggggggggggggggggggggggggggggggggggggggggggggggssrrrrrrrrrr
rrrrrrrrrrggggggggggggggggggggggggggggggggggggggggggggggggggggggggggssrrrrrrrrrr
rrrrrrrrrrggggggggggggggggggggggggggggggggggggggggggggggggggggggggggssrrrrrrrrrr
rrrrrrrrrrggggggggggggggggggggggggggggggggggggggggggggggggggggggggggssrrrrrrrrrr
rrrrrrrrrrggggggggggggggggggggggggggggggggggggggggggggggggggggggggggssrrrrrrrrrr
rrrrrrrrrrggggggggggggggggggggggggggggggggggggggggggggggggggggggggggssrrrrrrrrrr
rrrrrrrrrrggggggggggggggggggggggggggggggggggggggggggggggggggggggggggssrrrrrrrrrr
rrrrrrrrrrggggggggggggggggggggggggggggggggggggggggggggggggggggggggggssrrrrrrrrrr
rrrrrrrrrrggggggggggggggggggggggggggggggggggggggggggggggggggggggggggssrrrrrrrrrr
rrrrrrrrrrggggggggggggggggggggggggggggggggggggggggggggggggggggggggggssrrrrrrrrrr
rrrrrrrrrrggggggggggggggggggggegggggggggggggggggggggggggggggggggggggssrrrrrrrrrr
rrrrrrrrrrggggggggggggggggggggggggggggggggggggggggggggggggggggggggggssrrrrrrrrrr
rrrrrrrrrrrrssssssssssssssssssssssssssssssssssssssssssssssssssssssssssrrrrrrrrrr
rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr
rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr
)");
}

// Each case starts from a mark on idea 2 that the visit must clear. A space tags the idea under
// the bar and moves the bar down, except on the last idea, where the bar stays; a fourth space on
// three ideas therefore untags idea 3. Esc ends the visit with no tags, while Enter or E in either
// case keeps them.
TEST(IdeaSelection, KeysAsTheUserMeetsThem) {
    const std::string esc = "\x1b";
    struct Case {
        const char* what;
        int ideas;
        std::string keys;
        std::vector<int> tagged;
    };
    // The page-step cases fit a step of the idea count divided by five, rounded. 40 gives 8, so
    // PgDn moves from idea 1 to idea 9; 12 gives 2.4, so 2; 3 gives 0.6, so 1; 2 gives 0.4, so 0
    // and the bar stays on idea 1.
    const Case cases[] = {
        {"Enter at once", 5, "\r", {}},
        {"Esc after tagging three", 5, "   " + esc, {}},
        {"Space tags and moves on", 5, " " + kDown + " \r", {1, 3}},
        {"lower-case accept letter", 5, "  e", {1, 2}},
        {"upper-case accept letter", 5, " E", {1}},
        {"Space twice on the last idea", 3, "    \r", {1, 2}},
        {"Space on the last idea", 3, "   \r", {1, 2, 3}},
        {"page step of 40 ideas is 8", 40, kPgDn + " \r", {9}},
        {"page step of 12 ideas is 2", 12, kPgDn + " \r", {3}},
        {"page step of 3 ideas is 1", 3, kPgDn + " \r", {2}},
        {"page step of 2 ideas is 0", 2, kPgDn + " \r", {1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Headless<App> h;
        Session& s = h.app.session;
        GiveIdeas(s, Numbered(c.ideas));
        s.tagged[2] = 1;  // marks of an earlier visit never carry over
        s.taggedCount = 1;
        TypeKeys(h, c.keys);
        ASSERT_TRUE(h.run([&] { IdeaSelection(h.app); }));
        EXPECT_EQ(TaggedIdeas(s), c.tagged);
        EXPECT_EQ(s.taggedCount, static_cast<int>(c.tagged.size()));
        // Every visit sets the selection size to the idea count, however it ends.
        EXPECT_EQ(s.selectionSize, c.ideas);
    }
}

// A key moves the bar to an idea that starts with it, and the following space tags that idea. "c"
// upper-cases to "C", which "cheese shop" does not start with, so the bar stays on idea 1, just as
// with "z"; neither miss beeps.
TEST(IdeaSelection, FirstCharacterJumpsToAnIdeaThatBeginsWithIt) {
    struct Case {
        std::string key;
        std::vector<int> tagged;
    };
    // Keys are compared upper-cased, ideas as stored.
    for (const auto& c : {Case{"B", {2}}, Case{"b", {2}}, Case{"c", {1}}, Case{"7", {4}}, Case{"z", {1}}}) {
        SCOPED_TRACE(c.key);
        Headless<App> h;
        GiveIdeas(h.app.session, {"apple pies", "Bike repair", "cheese shop", "7-day bakery"});
        h.type(c.key + " \r");
        ASSERT_TRUE(h.run([&] { IdeaSelection(h.app); }));
        EXPECT_EQ(TaggedIdeas(h.app.session), c.tagged);
        EXPECT_EQ(TonesAt(h, 700), 0);
    }
}

// Accepting the list writes the ideas back to the session with leading and trailing blanks
// removed.
TEST(IdeaSelection, IdeasComeBackWithoutBlanksAtEitherEnd) {
    Headless<App> h;
    Session& s = h.app.session;
    GiveIdeas(s, {" Lead blank", "Trail blank  ", "  both  ", "none"});
    h.type("\r");
    ASSERT_TRUE(h.run([&] { IdeaSelection(h.app); }));
    EXPECT_EQ(s.ideas[1], "Lead blank");
    EXPECT_EQ(s.ideas[2], "Trail blank");
    EXPECT_EQ(s.ideas[3], "both");
    EXPECT_EQ(s.ideas[4], "none");
}

// A space on a single idea tags it without moving the bar: the mark sits at row 6, column 12, the
// text beside it keeps the bar's colour, and row 7 stays blank. A second app adds Enter to check
// that the tag is kept.
TEST(IdeaSelection, TheOnlyIdeaIsTaggedAndTheBarStaysOnIt) {
    Headless<App> h;
    Session& s = h.app.session;
    GiveIdeas(s, {"Sell honey"});
    h.type(" ");
    ASSERT_FALSE(h.run([&] { IdeaSelection(h.app); }));
    EXPECT_EQ(h.ch(6, 12), kPointer);
    EXPECT_EQ(h.text(6, 13, 10), "Sell honey");
    EXPECT_EQ(h.attr(6, 13), kBarAttribute);
    EXPECT_EQ(h.text(7, 12, 11), std::string(11, ' '));

    Headless<App> accepted;
    GiveIdeas(accepted.app.session, {"Sell honey"});
    accepted.type(" \r");
    ASSERT_TRUE(accepted.run([&] { IdeaSelection(accepted.app); }));
    EXPECT_EQ(accepted.app.session.taggedCount, 1);
    EXPECT_EQ(TaggedIdeas(accepted.app.session), std::vector<int>{1});
}

TEST(IdeaSelection, RefusesTheFiftyFirstTagWithTheBadKeyBeep) {
    // The evaluation holds 50 ideas, so the list keeps the user from tagging more.
    Headless<App> h;
    Session& s = h.app.session;
    GiveIdeas(s, Numbered(60));
    // Fifty spaces tag ideas 1 to 50 and leave the bar on idea 51, so the next space is refused.
    h.type(std::string(50, ' '));
    h.type(" \r");
    ASSERT_TRUE(h.run([&] { IdeaSelection(h.app); }));
    EXPECT_EQ(s.taggedCount, 50);
    std::vector<int> first50(50);
    for (int i = 0; i < 50; ++i) first50[i] = i + 1;
    EXPECT_EQ(TaggedIdeas(s), first50);
    // The refusal leaves idea 51 untagged and records one tone at each of these two frequencies.
    EXPECT_EQ(TonesAt(h, 700), 1);
    EXPECT_EQ(TonesAt(h, 880), 1);
}

// With 50 tags set, Home and a space untag idea 1, then End and a space tag idea 60 without a
// refusal tone, so the count ends at 50 again.
TEST(IdeaSelection, UntaggingMakesRoomForAnotherTag) {
    Headless<App> h;
    Session& s = h.app.session;
    GiveIdeas(s, Numbered(60));
    TypeKeys(h, std::string(50, ' ') + Ext(keys::Home.scan) + " " + Ext(keys::End.scan) + " \r");
    ASSERT_TRUE(h.run([&] { IdeaSelection(h.app); }));
    EXPECT_EQ(s.taggedCount, 50);
    EXPECT_EQ(s.tagged[1], 0);
    EXPECT_EQ(s.tagged[60], 1);
    EXPECT_EQ(TonesAt(h, 700), 0);
}

}  // namespace
}  // namespace velmor
