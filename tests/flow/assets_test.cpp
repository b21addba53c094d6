// The asset entry: its sub-menu, the two entry screens, the command words, the counter, the
// warning at 95 entries and the maximum at 100.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow/screen_log.h"
#include "stages/shared/stage_screen.h"
#include "stages/stages.h"
#include "support/headless.h"
#include "support/menu_marks.h"
#include "support/named_values.h"
#include "support/screen_picture.h"

namespace velmor {
namespace {

using test::AttributeLegend;
using test::Headless;
using test::HelpTopicOf;
using test::MarkedSubMenuEntry;
using test::ScreenLog;
using test::ScreenPicture;
using ::testing::Contains;
using AssetEntries = std::array<std::string, Session::kMaxTangibles + 1>;

// The entry screens' colours: the border red on blue, the screen yellow on blue, the counter
// yellow on green, warnings white on red, the list window black on light grey with its title
// light grey on black, the shadows.
// clang-format off
const AttributeLegend kLegend{
    {'r', Attribute(Colour::Red, Colour::Blue)},        {'y', kStageAttribute},
    {'g', Attribute(Colour::Yellow, Colour::Green)},    {'w', kWarningAttribute},
    {'l', Attribute(Colour::Black, Colour::LightGrey)}, {'t', Attribute(Colour::LightGrey, Colour::Black)},
    {'s', kShadowAttribute}};
// clang-format on

// What tells the two lists apart as the user works with them; what each screen shows is in the
// pictures of the tests below.
struct AssetList {
    // Shown in each case's SCOPED_TRACE, so a failure says which list it came from.
    const char* name;
    char menuKey;  // the hot letter of its sub-menu entry
    // Member pointers let one test body reach either list in Session; entries are used from index
    // 1, so a list of count entries fills indexes 1 to count.
    AssetEntries Session::*entries;
    // The stored count, which the tests preset through Preload and read back through CountOf.
    int Session::*count;
    // The help topic the entry screen sets; the tests check it against HelpTopic::SubMenu to tell
    // the entry screen from the sub-menu.
    HelpTopic helpTopic;
};

// Several tests compare a list's address with &kTangibles to pick the other list, the entry marked
// next or the expected message.
const AssetList kTangibles{"tangibles", 't', &Session::tangibles, &Session::tangibleCount, HelpTopic::TangibleAssets};
const AssetList kIntangibles{"intangibles", 'i', &Session::intangibles, &Session::intangibleCount,
                             HelpTopic::IntangibleAssets};

// Fills entries 1 to count with "asset 1", "asset 2" and so on and sets the count to match, so a
// test starts as if those had been typed; after Preload(h, list, 99) the next entry typed is the
// hundredth.
void Preload(Headless<App>& h, const AssetList& list, int count) {
    for (int i = 1; i <= count; ++i) (h.app.session.*list.entries)[i] = "asset " + std::to_string(i);
    h.app.session.*list.count = count;
}

int CountOf(const Headless<App>& h, const AssetList& list) { return h.app.session.*list.count; }

// Copies indexes 1 to count in entry order; with a count of 3 it returns entries 1, 2 and 3.
std::vector<std::string> Entries(const Headless<App>& h, const AssetList& list) {
    const AssetEntries& entries = h.app.session.*list.entries;
    return {entries.begin() + 1, entries.begin() + 1 + CountOf(h, list)};
}

// The frequency of every tone the headless sound recorded, in the order played, for comparing with
// kSoundEffect.
std::vector<double> Frequencies(const Headless<App>& h) {
    std::vector<double> out;
    for (const Tone& tone : h.sound->tones) out.push_back(tone.frequency);
    return out;
}

// The three tones expected exactly once: at the 95th entry's warning and at the maximum.
const std::vector<double> kSoundEffect{300, 1200, 900};

TEST(AssetsInput, EntryScreenShowsItsPromptsCounterAndField) {
    struct Case {
        const AssetList& list;
        std::string picture;  // rows 12 to 23, columns 18 to 64
    };
    const Case cases[] = {{kTangibles, R"(
╔═══════════════════════════════════════════╗    yyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyrr
║                                           ║    yyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyss
║  Please enter your tangible assets below  ║    yyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyss
║    When finished, please enter (S)TOP     ║    yyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyss
║                                           ║    yyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyss
║  Enter (L)ist to see tangibles. F1= help  ║    yyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyss
║                                           ║    yyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyss
║ ░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░ ║    yyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyss
║                                           ║    yyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyss
║    7 tangible assets entered (max. 100)   ║    yygggggggggggggggggggggggggggggggggggggggggyyss
╚═══════════════════════════════════════════╝    yyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyss
                                                 rrsssssssssssssssssssssssssssssssssssssssssssss
)"},
                          {kIntangibles, R"(
╔═══════════════════════════════════════════╗    yyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyrr
║                                           ║    yyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyss
║ Please enter your INtangible assets below ║    yyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyss
║    When finished, please enter (S)TOP     ║    yyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyss
║                                           ║    yyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyss
║ Enter (L)IST to see INtangibles. F1= help ║    yyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyss
║                                           ║    yyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyss
║ ░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░ ║    yyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyss
║                                           ║    yyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyss
║   7 intangible assets entered (max. 100)  ║    yygggggggggggggggggggggggggggggggggggggggggyyss
╚═══════════════════════════════════════════╝    yyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyss
                                                 rrsssssssssssssssssssssssssssssssssssssssssssss
)"}};
    // Each list runs in a fresh Headless app, so nothing typed or stored carries over between the
    // cases.
    for (const auto& [list, picture] : cases) {
        SCOPED_TRACE(list.name);
        Headless<App> h;
        // Set true first, so the test sees that opening an entry screen marks the session unsaved.
        h.app.session.sessionSaved = true;
        Preload(h, list, 7);
        // Only the sub-menu key is typed, so the input ends with the entry screen waiting; tests
        // whose input ends with "b", Back to Main Menu, expect run to return true instead.
        h.type(std::string(1, list.menuKey));
        EXPECT_FALSE(h.run([&] { AssetsInput(h.app); }));

        EXPECT_FALSE(h.app.session.sessionSaved);
        EXPECT_EQ(HelpTopicOf(h.app), list.helpTopic);
        // The top-left corner of the border: 'r' in the legend is red on blue.
        EXPECT_EQ(ScreenPicture(h.page(), {.top = 1, .left = 1, .bottom = 2, .right = 2}, kLegend), R"(
█▀  rr
█   rr
)") << "the block border";
        // The box with its shadow, the prompts, an empty field of 41 cells and the counter.
        EXPECT_EQ(ScreenPicture(h.page(), {.top = 12, .left = 18, .bottom = 23, .right = 64}, kLegend), picture);
        // The cursor waits on row 19 at column 20, the first of the field's 41 cells, which run to
        // column 60.
        EXPECT_EQ(h.cursor(), (Cursor{19, 20, true}));
        // Seven entries are far below 95, so no tone has sounded yet.
        EXPECT_TRUE(h.sound->tones.empty());
    }
}

// The cases show the rules: fewer than three characters are not stored, spaces count ("   " is
// stored, "  " is not), a command word must be the whole entry (" stop", "stops", "LISTING" and
// "list it" are stored), a repeated entry ("van") is stored again, and 41 characters fill the
// field.
TEST(AssetsInput, StoresEveryEntryThatIsNeitherACommandNorTooShort) {
    struct Case {
        std::string typed;
        bool stored;
    };
    // clang-format off
    const std::vector<Case> cases{
        {"van", true},        {"ab", false},        {"", false},       {"   ", true},    {"x", false},
        {" stop", true},      {"stops", true},      {"LISTING", true}, {"list it", true}, {"New", true},
        {"  ", false},        {"Sl", false},        {"van", true},     {"N", false},      {"ll", false},
        {std::string(41, 'w'), true},
    };
    // clang-format on
    for (const AssetList* list : {&kTangibles, &kIntangibles}) {
        SCOPED_TRACE(list->name);
        Headless<App> h;
        h.type(std::string(1, list->menuKey));
        std::vector<std::string> expected;
        for (const Case& c : cases) {
            h.type(c.typed + "\r");
            // Only the stored cases are expected, in typing order, so a wrongly dropped or added
            // entry shifts the comparison.
            if (c.stored) expected.push_back(c.typed);
        }
        // 's' with Enter stops the entry screen and 'b' picks Back to Main Menu, so AssetsInput
        // returns within the typed input.
        h.type("s\rb");
        EXPECT_TRUE(h.run([&] { AssetsInput(h.app); }));
        EXPECT_EQ(Entries(h, *list), expected);
        // Entries go only to the list whose screen was opened; the other list's count stays 0.
        const AssetList& other = list == &kTangibles ? kIntangibles : kTangibles;
        EXPECT_EQ(CountOf(h, other), 0);
    }
}

TEST(AssetsInput, StopInAnyLetterCaseLeavesForTheSubMenuOnItsNextEntry) {
    for (const AssetList* list : {&kTangibles, &kIntangibles})
        for (std::string word : {"S", "s", "STOP", "stop", "Stop", "sToP"}) {
            SCOPED_TRACE(std::string(list->name) + " " + word);
            Headless<App> h;
            // One entry, then the stop word: "lamp" is stored, the stop word is not.
            h.type(std::string(1, list->menuKey) + "lamp\r" + word + "\r");
            EXPECT_FALSE(h.run([&] { AssetsInput(h.app); }));
            EXPECT_EQ(Entries(h, *list), std::vector<std::string>{"lamp"});
            EXPECT_EQ(HelpTopicOf(h.app), HelpTopic::SubMenu) << "back in the sub-menu";
            // 43 cells of row 14 from column 19, inside the box's area, are blank again once the
            // screen is left.
            EXPECT_EQ(h.text(14, 19, 43), std::string(43, ' ')) << "the entry screen is wiped";
            // RunTwoScreenMenu marks choice + 1: tangibles is entry 1, so entry 2 is marked;
            // intangibles is entry 2, so entry 3, Back to Main Menu, is marked.
            int next = list == &kTangibles ? 2 : 3;  // the entry after the one just used
            EXPECT_EQ(MarkedSubMenuEntry(h.page()), next);
            // The title and the three entries sit at column 6 on rows 2, 4, 6 and 8, one entry
            // every other row.
            EXPECT_EQ(h.text(2, 6, 24), " ASSETS INPUT  F1= Help ");
            EXPECT_EQ(h.text(4, 6, 21), "Tangible Assets input");
            EXPECT_EQ(h.text(6, 6, 24), "Intangible Assets input ");
            EXPECT_EQ(h.text(8, 6, 17), "Back to Main Menu");
        }
}

TEST(AssetsInput, EscInTheSubMenuShowsItAgainAndBackLeavesAWipedScreen) {
    Headless<App> h;
    // Stop, then Esc in the sub-menu: RunTwoScreenMenu stays and shows the menu again with entry 1
    // marked.
    h.type("ts\r").press(keys::Esc);
    EXPECT_FALSE(h.run([&] { AssetsInput(h.app); }));
    EXPECT_EQ(MarkedSubMenuEntry(h.page()), 1) << "the first entry is marked again";

    Headless<App> back;
    // The same, then 'b': leaving must wipe every cell of the screen to a blank in yellow on blue.
    back.type("ts\r").press(keys::Esc).type("b");
    EXPECT_TRUE(back.run([&] { AssetsInput(back.app); }));
    for (int row = 1; row <= kRows; ++row) {
        ASSERT_EQ(back.text(row, 1, kColumns), std::string(kColumns, ' ')) << "row " << row;
        for (int column = 1; column <= kColumns; ++column) ASSERT_EQ(back.attr(row, column), kStageAttribute);
    }
}

TEST(AssetsInput, ListInAnyLetterCaseShowsTheListWindowOverTheCurrentList) {
    struct Case {
        const AssetList& list;
        std::string picture;  // rows 2 to 9, columns 18 to 62
    };
    const Case cases[] = {{kTangibles, R"(
╔═══════════════════════════════════════════╗  lllllllllllllllllllllllllllllllllllllllllllll
║     LIST OF TANGIBLES ALREADY ENTERED:    ║  ltttttttttttttttttttttttttttttttttttttttttttl
║───────────────────────────────────────────║  lllllllllllllllllllllllllllllllllllllllllllll
║ asset 1                                   ║  lllllllllllllllllllllllllllllllllllllllllllll
║ asset 2                                   ║  lllllllllllllllllllllllllllllllllllllllllllll
║ third                                     ║  lllllllllllllllllllllllllllllllllllllllllllll
║                                           ║  lllllllllllllllllllllllllllllllllllllllllllll
║                                           ║  lllllllllllllllllllllllllllllllllllllllllllll
)"},
                          {kIntangibles, R"(
╔═══════════════════════════════════════════╗  lllllllllllllllllllllllllllllllllllllllllllll
║    LIST OF INTANGIBLES ALREADY ENTERED:   ║  ltttttttttttttttttttttttttttttttttttttttttttl
║───────────────────────────────────────────║  lllllllllllllllllllllllllllllllllllllllllllll
║ asset 1                                   ║  lllllllllllllllllllllllllllllllllllllllllllll
║ asset 2                                   ║  lllllllllllllllllllllllllllllllllllllllllllll
║ third                                     ║  lllllllllllllllllllllllllllllllllllllllllllll
║                                           ║  lllllllllllllllllllllllllllllllllllllllllllll
║                                           ║  lllllllllllllllllllllllllllllllllllllllllllll
)"}};
    for (const auto& [list, picture] : cases)
        for (std::string word : {"L", "l", "LIST", "list", "List"}) {
            SCOPED_TRACE(std::string(list.name) + " " + word);
            Headless<App> h;
            Preload(h, list, 2);
            // Two preloaded entries plus "third" make three, and the window lists them in entry
            // order under its title.
            h.type(std::string(1, list.menuKey) + "third\r" + word + "\r");
            EXPECT_FALSE(h.run([&] { AssetsInput(h.app); }));
            // The count stays at 3, so the command word was not stored as a fourth entry.
            EXPECT_EQ(CountOf(h, list), 3) << "nothing stored for the command";
            EXPECT_EQ(ScreenPicture(h.page(), {.top = 2, .left = 18, .bottom = 9, .right = 62}, kLegend), picture);
        }
}

TEST(AssetsInput, ListBeforeAnyEntryShowsAnEmptyWindow) {
    Headless<App> h;
    // 't' opens the tangibles screen, then "l" with Enter asks for the list while it is still
    // empty.
    h.type("tl\r");
    EXPECT_FALSE(h.run([&] { AssetsInput(h.app); }));
    // With no entries the item rows 5 to 19 are blank, down to the closing rule on row 20.
    EXPECT_EQ(ScreenPicture(h.page(), {.top = 2, .left = 18, .bottom = 20, .right = 62}, kLegend), R"(
╔═══════════════════════════════════════════╗  lllllllllllllllllllllllllllllllllllllllllllll
║     LIST OF TANGIBLES ALREADY ENTERED:    ║  ltttttttttttttttttttttttttttttttttttttttttttl
║───────────────────────────────────────────║  lllllllllllllllllllllllllllllllllllllllllllll
║                                           ║  lllllllllllllllllllllllllllllllllllllllllllll
║                                           ║  lllllllllllllllllllllllllllllllllllllllllllll
║                                           ║  lllllllllllllllllllllllllllllllllllllllllllll
║                                           ║  lllllllllllllllllllllllllllllllllllllllllllll
║                                           ║  lllllllllllllllllllllllllllllllllllllllllllll
║                                           ║  lllllllllllllllllllllllllllllllllllllllllllll
║                                           ║  lllllllllllllllllllllllllllllllllllllllllllll
║                                           ║  lllllllllllllllllllllllllllllllllllllllllllll
║                                           ║  lllllllllllllllllllllllllllllllllllllllllllll
║                                           ║  lllllllllllllllllllllllllllllllllllllllllllll
║                                           ║  lllllllllllllllllllllllllllllllllllllllllllll
║                                           ║  lllllllllllllllllllllllllllllllllllllllllllll
║                                           ║  lllllllllllllllllllllllllllllllllllllllllllll
║                                           ║  lllllllllllllllllllllllllllllllllllllllllllll
║                                           ║  lllllllllllllllllllllllllllllllllllllllllllll
║───────────────────────────────────────────║  lllllllllllllllllllllllllllllllllllllllllllll
)");
}

TEST(AssetsInput, ClosingTheListWindowLeavesTheScreenAsItWas) {
    for (const AssetList* list : {&kTangibles, &kIntangibles}) {
        SCOPED_TRACE(list->name);
        Headless<App> plain, listed;
        Preload(plain, *list, 20);
        Preload(listed, *list, 20);
        plain.type(std::string(1, list->menuKey));
        // Twenty entries, more than the window's 15 item rows; the window is paged with PgDn and
        // closed with Esc.
        listed.type(std::string(1, list->menuKey) + "l\r").press(keys::PgDn).press(keys::Esc);
        EXPECT_FALSE(plain.run([&] { AssetsInput(plain.app); }));
        EXPECT_FALSE(listed.run([&] { AssetsInput(listed.app); }));
        // Every byte of the page and the cursor must equal a run that never opened the window, so
        // closing it restores what it covered.
        EXPECT_EQ(listed.page().bytes, plain.page().bytes);
        EXPECT_EQ(listed.cursor(), plain.cursor());
        // App's WindowSaveArea must be empty again after the window closes, and the help topic is
        // the entry screen's again.
        EXPECT_TRUE(listed.app.WindowSaveArea.empty());
        EXPECT_EQ(HelpTopicOf(listed.app), list->helpTopic);
    }
}

TEST(AssetsInput, FiveEntriesBeforeTheLimitTheCounterTurnsIntoAWarningWithASound) {
    struct Case {
        const AssetList& list;
        std::string warning, counter;  // row 21, columns 20 to 60: at the 95th entry, then the 96th
    };
    const Case cases[] = {{kTangibles, R"(
   Attention: only 5 tangibles to go!      wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww
)",
                           R"(
  96 tangible assets entered (max. 100)    ggggggggggggggggggggggggggggggggggggggggg
)"},
                          {kIntangibles, R"(
  Attention: only 5 intangibles to go!     wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww
)",
                           R"(
 96 intangible assets entered (max. 100)   ggggggggggggggggggggggggggggggggggggggggg
)"}};
    // Row 21, columns 20 to 60: the counter's line inside the box, where the warning also appears.
    const test::ScreenRegion counterLine{.top = 21, .left = 20, .bottom = 21, .right = 60};
    for (const auto& [list, warning, counter] : cases) {
        SCOPED_TRACE(list.name);
        Headless<App> at95;
        // 94 preloaded entries make the typed one the 95th: 100 - 95 = 5 to go, and the counter
        // line turns into the warning in white on red.
        Preload(at95, list, 94);
        at95.type(std::string(1, list.menuKey) + "the 95th\r");
        EXPECT_FALSE(at95.run([&] { AssetsInput(at95.app); }));
        EXPECT_EQ(CountOf(at95, list), 95);
        EXPECT_EQ(ScreenPicture(at95.page(), counterLine, kLegend), warning);
        // The three-tone effect sounds at that entry.
        EXPECT_EQ(Frequencies(at95), kSoundEffect);

        Headless<App> at96;
        Preload(at96, list, 94);
        // A 96th entry brings the green counter back, and the tone list still holds the single
        // effect.
        at96.type(std::string(1, list.menuKey) + "the 95th\rthe 96th\r");
        EXPECT_FALSE(at96.run([&] { AssetsInput(at96.app); }));
        EXPECT_EQ(ScreenPicture(at96.page(), counterLine, kLegend), counter);
        EXPECT_EQ(Frequencies(at96), kSoundEffect) << "the warning sounds once";
    }
}

// The maximum message as it shows during its pause (rows 18 to 21, columns 20 to 60): the field
// blanked, the message white on red; the sub-menu's frame then covers the screen again.
void ExpectMaximumShown(const ScreenLog& log, const AssetList& list) {
    // Rows 18 to 20 are blank in yellow on blue, the field among them; row 21 holds the message.
    const std::string tangibles = R"(
                                           yyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyy
                                           yyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyy
                                           yyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyy
 Maximum no. of tangibles (100) entered!   wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww
)";
    const std::string intangibles = R"(
                                           yyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyy
                                           yyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyy
                                           yyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyy
Maximum no. of intangibles (100) entered!  wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww
)";
    // Contains searches every picture the log took of the region, since the screen at the end
    // shows the sub-menu again, not the message.
    EXPECT_THAT(log.pictures({.top = 18, .left = 20, .bottom = 21, .right = 60}, kLegend),
                Contains(&list == &kTangibles ? tangibles : intangibles));
}

TEST(AssetsInput, TheHundredthEntryEndsTheScreenWithTheMaximum) {
    for (const AssetList* list : {&kTangibles, &kIntangibles}) {
        SCOPED_TRACE(list->name);
        Headless<App> h;
        ScreenLog log(h);
        // 99 preloaded entries, so the one typed is the hundredth.
        Preload(h, *list, 99);
        h.type(std::string(1, list->menuKey) + "the last one\r");
        EXPECT_FALSE(h.run([&] { AssetsInput(h.app); }));
        EXPECT_EQ(CountOf(h, *list), 100);
        // The hundredth entry is stored before the maximum ends the screen, and no STOP is needed
        // to leave.
        EXPECT_EQ(Entries(h, *list).back(), "the last one");
        EXPECT_EQ(HelpTopicOf(h.app), HelpTopic::SubMenu) << "back in the sub-menu without a STOP";
        ExpectMaximumShown(log, *list);
        ASSERT_EQ(Frequencies(h), kSoundEffect);
        // The third tone's start in microseconds turned into ticks at 18.2 a second; a start at
        // 1,000,000 microseconds is 18.2 ticks, and the run should end about 100 ticks after it.
        double pauseStart = static_cast<double>(h.sound->tones[2].startMicros) * 18.2 / 1e6;
        EXPECT_NEAR(h.ticks() - pauseStart, 100, 1) << "the message stays 100 ticks";
    }
}

TEST(AssetsInput, AKeyCutsTheMaximumPauseShortAndIsThrownAway) {
    Headless<App> h;
    ScreenLog log(h);
    Preload(h, kTangibles, 99);
    h.type("tthe last one\r");
    // The 'b' comes 20 ticks in, inside the 100-tick pause; had it been passed on, the sub-menu
    // would take it as Back and AssetsInput would return, making run report true.
    h.pressAfterTicks(Key{'b', 0}, 20);  // would leave the sub-menu if it reached it
    EXPECT_FALSE(h.run([&] { AssetsInput(h.app); }));
    // Still in the sub-menu, so the key ended the pause and was not passed on.
    EXPECT_EQ(HelpTopicOf(h.app), HelpTopic::SubMenu);
    // Under 30 ticks in all: the pause ended at the key instead of lasting 100.
    EXPECT_LT(h.ticks(), 30);
    ExpectMaximumShown(log, kTangibles);
}

TEST(AssetsInput, AFullListShowsTheMaximumAtOnceWithoutAField) {
    for (const AssetList* list : {&kTangibles, &kIntangibles}) {
        SCOPED_TRACE(list->name);
        Headless<App> h;
        ScreenLog log(h);
        h.app.session.sessionSaved = true;
        // A list already at 100: opening its screen shows the maximum at once and returns to the
        // sub-menu with no field, yet still marks the session unsaved and sounds the effect.
        Preload(h, *list, 100);
        h.type(std::string(1, list->menuKey));
        EXPECT_FALSE(h.run([&] { AssetsInput(h.app); }));
        EXPECT_EQ(HelpTopicOf(h.app), HelpTopic::SubMenu) << "straight back to the sub-menu";
        EXPECT_EQ(CountOf(h, *list), 100);
        EXPECT_FALSE(h.app.session.sessionSaved);
        ExpectMaximumShown(log, *list);
        EXPECT_EQ(Frequencies(h), kSoundEffect);
    }
}

}  // namespace
}  // namespace velmor
