// The asset entry: its sub-menu, the two entry screens, the command words, the counter, the
// warning at 95 entries and the maximum at 100.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow/screen_log.h"
#include "stages/stages.h"
#include "support/headless.h"

namespace velmor {
namespace {

using test::Headless;
using test::ScreenLog;
using AssetEntries = std::array<std::string, Session::kMaxTangibles + 1>;

constexpr int kYellowOnBlue = 30;
constexpr int kYellowOnGreen = 46;
constexpr int kWhiteOnRed = 79;
constexpr int kBlackOnGrey = 112;

// What tells the two lists apart, as the user sees them.
struct AssetList {
    const char* name;
    char menuKey;  // the hot letter of its sub-menu entry
    AssetEntries Session::*entries;
    int Session::*count;
    int helpContext;
    struct Prompt {
        int row;
        int column;
        std::string text;
    };
    std::vector<Prompt> prompts;
    std::string counterAt(int entered) const {
        std::string number = std::to_string(entered);
        number.insert(0, 3 - number.size(), ' ');
        return menuKey == 't' ? " " + number + " tangible assets entered (max. 100)  "
                              : number + " intangible assets entered (max. 100) ";
    }
    std::string warning;
    std::string maximum;
    std::string listTitle;
};

const AssetList kTangibles{
    "tangibles",
    't',
    &Session::tangibles,
    &Session::tangibleCount,
    6,
    {{14, 21, "Please enter your tangible assets below"},
     {15, 23, "When finished, please enter (S)TOP"},
     {17, 21, "Enter (L)ist to see tangibles. F1= help"}},
    "   Attention: only 5 tangibles to go!    ",
    " Maximum no. of tangibles (100) entered! ",
    "     LIST OF TANGIBLES ALREADY ENTERED:    ",
};

const AssetList kIntangibles{
    "intangibles",
    'i',
    &Session::intangibles,
    &Session::intangibleCount,
    7,
    {{14, 20, "Please enter your INtangible assets below"},
     {15, 23, "When finished, please enter (S)TOP"},
     {17, 20, "Enter (L)IST to see INtangibles. F1= help"}},
    "  Attention: only 5 intangibles to go!   ",
    "Maximum no. of intangibles (100) entered!",
    "    LIST OF INTANGIBLES ALREADY ENTERED:   ",
};

const AssetList* const kLists[] = {&kTangibles, &kIntangibles};

void Preload(Headless<App>& h, const AssetList& list, int count) {
    for (int i = 1; i <= count; ++i) (h.app.session.*list.entries)[i] = "asset " + std::to_string(i);
    h.app.session.*list.count = count;
}

int CountOf(const Headless<App>& h, const AssetList& list) { return h.app.session.*list.count; }

std::vector<std::string> Entries(const Headless<App>& h, const AssetList& list) {
    const AssetEntries& entries = h.app.session.*list.entries;
    return {entries.begin() + 1, entries.begin() + 1 + CountOf(h, list)};
}

std::vector<double> Frequencies(const Headless<App>& h) {
    std::vector<double> out;
    for (const Tone& tone : h.sound->tones) out.push_back(tone.frequency);
    return out;
}

const std::vector<double> kSoundEffect{300, 1200, 900};

TEST(AssetsInput, EntryScreenShowsItsPromptsCounterAndField) {
    for (const AssetList* list : kLists) {
        SCOPED_TRACE(list->name);
        Headless<App> h;
        h.app.session.sessionSaved = true;
        Preload(h, *list, 7);
        h.type(std::string(1, list->menuKey));
        EXPECT_FALSE(h.run([&] { AssetsInput(h.app); }));

        EXPECT_FALSE(h.app.session.sessionSaved);
        EXPECT_EQ(h.app.HelpContext, list->helpContext);
        EXPECT_EQ(h.ch(1, 1), 219);
        EXPECT_EQ(h.attr(1, 1), 20);
        EXPECT_EQ(h.ch(12, 18), 201);
        EXPECT_EQ(h.ch(22, 62), 188);
        EXPECT_EQ(h.attr(12, 18), kYellowOnBlue);
        EXPECT_EQ(h.attr(23, 64), 8) << "the box casts a shadow";
        for (const auto& [row, column, text] : list->prompts) {
            EXPECT_EQ(h.text(row, column, static_cast<int>(text.size())), text) << "row " << row;
            EXPECT_EQ(h.attr(row, column), kYellowOnBlue);
            EXPECT_EQ(h.ch(row, column - 1), ' ');
        }
        EXPECT_EQ(h.text(21, 20, 41), list->counterAt(7));
        EXPECT_EQ(h.attr(21, 20), kYellowOnGreen);
        EXPECT_EQ(h.attr(21, 60), kYellowOnGreen);
        EXPECT_EQ(h.text(19, 20, 41), std::string(41, '\xB0')) << "an empty field of 41 cells";
        EXPECT_EQ(h.cursor(), (Cursor{19, 20, true}));
        EXPECT_TRUE(h.sound->tones.empty());
    }
}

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
    for (const AssetList* list : kLists) {
        SCOPED_TRACE(list->name);
        Headless<App> h;
        h.type(std::string(1, list->menuKey));
        std::vector<std::string> expected;
        for (const Case& c : cases) {
            h.type(c.typed + "\r");
            if (c.stored) expected.push_back(c.typed);
        }
        h.type("s\rb");
        EXPECT_TRUE(h.run([&] { AssetsInput(h.app); }));
        EXPECT_EQ(Entries(h, *list), expected);
        const AssetList& other = list == &kTangibles ? kIntangibles : kTangibles;
        EXPECT_EQ(CountOf(h, other), 0);
    }
}

TEST(AssetsInput, StopInAnyLetterCaseLeavesForTheSubMenuOnItsNextEntry) {
    for (const AssetList* list : kLists)
        for (std::string word : {"S", "s", "STOP", "stop", "Stop", "sToP"}) {
            SCOPED_TRACE(std::string(list->name) + " " + word);
            Headless<App> h;
            h.type(std::string(1, list->menuKey) + "lamp\r" + word + "\r");
            EXPECT_FALSE(h.run([&] { AssetsInput(h.app); }));
            EXPECT_EQ(Entries(h, *list), std::vector<std::string>{"lamp"});
            EXPECT_EQ(h.app.HelpContext, 2) << "back in the sub-menu";
            EXPECT_EQ(h.text(14, 19, 43), std::string(43, ' ')) << "the entry screen is wiped";
            int markedRow = list == &kTangibles ? 6 : 8;  // the entry after the one just used
            EXPECT_EQ(h.ch(markedRow, 5), 16);
            EXPECT_EQ(h.text(2, 6, 24), " ASSETS INPUT  F1= Help ");
            EXPECT_EQ(h.text(4, 6, 21), "Tangible Assets input");
            EXPECT_EQ(h.text(6, 6, 24), "Intangible Assets input ");
            EXPECT_EQ(h.text(8, 6, 17), "Back to Main Menu");
        }
}

TEST(AssetsInput, EscInTheSubMenuShowsItAgainAndBackLeavesAWipedScreen) {
    Headless<App> h;
    h.type("ts\r").press(keys::Esc);
    EXPECT_FALSE(h.run([&] { AssetsInput(h.app); }));
    EXPECT_EQ(h.ch(4, 5), 16) << "the first entry is marked again";
    EXPECT_EQ(h.ch(6, 5), ' ');

    Headless<App> back;
    back.type("ts\r").press(keys::Esc).type("b");
    EXPECT_TRUE(back.run([&] { AssetsInput(back.app); }));
    for (int row = 1; row <= kRows; ++row) {
        ASSERT_EQ(back.text(row, 1, kColumns), std::string(kColumns, ' ')) << "row " << row;
        for (int column = 1; column <= kColumns; ++column) ASSERT_EQ(back.attr(row, column), kYellowOnBlue);
    }
}

TEST(AssetsInput, ListInAnyLetterCaseShowsTheListWindowOverTheCurrentList) {
    for (const AssetList* list : kLists)
        for (std::string word : {"L", "l", "LIST", "list", "List"}) {
            SCOPED_TRACE(std::string(list->name) + " " + word);
            Headless<App> h;
            Preload(h, *list, 2);
            h.type(std::string(1, list->menuKey) + "third\r" + word + "\r");
            EXPECT_FALSE(h.run([&] { AssetsInput(h.app); }));
            EXPECT_EQ(CountOf(h, *list), 3) << "nothing stored for the command";
            EXPECT_EQ(h.text(3, 19, 43), list->listTitle);
            EXPECT_EQ(h.text(5, 20, 41), "asset 1" + std::string(34, ' '));
            EXPECT_EQ(h.text(6, 20, 41), "asset 2" + std::string(34, ' '));
            EXPECT_EQ(h.text(7, 20, 41), "third" + std::string(36, ' '));
            EXPECT_EQ(h.text(8, 20, 41), std::string(41, ' '));
            EXPECT_EQ(h.attr(5, 20), kBlackOnGrey);
        }
}

TEST(AssetsInput, ListBeforeAnyEntryShowsAnEmptyWindow) {
    Headless<App> h;
    h.type("tl\r");
    EXPECT_FALSE(h.run([&] { AssetsInput(h.app); }));
    EXPECT_EQ(h.text(3, 19, 43), kTangibles.listTitle);
    for (int row = 5; row <= 19; ++row) {
        EXPECT_EQ(h.text(row, 20, 41), std::string(41, ' ')) << "row " << row;
        EXPECT_EQ(h.attr(row, 20), kBlackOnGrey);
    }
}

TEST(AssetsInput, ClosingTheListWindowLeavesTheScreenAsItWas) {
    for (const AssetList* list : kLists) {
        SCOPED_TRACE(list->name);
        Headless<App> plain, listed;
        Preload(plain, *list, 20);
        Preload(listed, *list, 20);
        plain.type(std::string(1, list->menuKey));
        listed.type(std::string(1, list->menuKey) + "l\r").press(keys::PgDn).press(keys::Esc);
        EXPECT_FALSE(plain.run([&] { AssetsInput(plain.app); }));
        EXPECT_FALSE(listed.run([&] { AssetsInput(listed.app); }));
        EXPECT_EQ(listed.page().bytes, plain.page().bytes);
        EXPECT_EQ(listed.cursor(), plain.cursor());
        EXPECT_TRUE(listed.app.WindowSaveArea.empty());
        EXPECT_EQ(listed.app.HelpContext, list->helpContext);
    }
}

TEST(AssetsInput, FiveEntriesBeforeTheLimitTheCounterTurnsIntoAWarningWithASound) {
    for (const AssetList* list : kLists) {
        SCOPED_TRACE(list->name);
        Headless<App> at95;
        Preload(at95, *list, 94);
        at95.type(std::string(1, list->menuKey) + "the 95th\r");
        EXPECT_FALSE(at95.run([&] { AssetsInput(at95.app); }));
        EXPECT_EQ(CountOf(at95, *list), 95);
        EXPECT_EQ(at95.text(21, 20, 41), list->warning);
        EXPECT_EQ(at95.attr(21, 20), kWhiteOnRed);
        EXPECT_EQ(at95.attr(21, 60), kWhiteOnRed);
        EXPECT_EQ(Frequencies(at95), kSoundEffect);

        Headless<App> at96;
        Preload(at96, *list, 94);
        at96.type(std::string(1, list->menuKey) + "the 95th\rthe 96th\r");
        EXPECT_FALSE(at96.run([&] { AssetsInput(at96.app); }));
        EXPECT_EQ(at96.text(21, 20, 41), list->counterAt(96));
        EXPECT_EQ(at96.attr(21, 20), kYellowOnGreen);
        EXPECT_EQ(Frequencies(at96), kSoundEffect) << "the warning sounds once";
    }
}

// The maximum message shows during its pause; the sub-menu's frame then covers the screen again.
void ExpectMaximumShown(const ScreenLog& log, const AssetList& list) {
    const TextPage* page = log.lastShowing(21, 20, list.maximum);
    ASSERT_NE(page, nullptr) << "the maximum message";
    EXPECT_EQ(page->attr(21, 20), kWhiteOnRed);
    EXPECT_EQ(page->attr(21, 60), kWhiteOnRed);
    for (int row : {18, 19}) {
        EXPECT_EQ(page->text(row, 20, 41), std::string(41, ' ')) << "the field is blanked, row " << row;
        EXPECT_EQ(page->attr(row, 20), kYellowOnBlue);
        EXPECT_EQ(page->attr(row, 60), kYellowOnBlue);
    }
}

TEST(AssetsInput, TheHundredthEntryEndsTheScreenWithTheMaximum) {
    for (const AssetList* list : kLists) {
        SCOPED_TRACE(list->name);
        Headless<App> h;
        ScreenLog log(h);
        Preload(h, *list, 99);
        h.type(std::string(1, list->menuKey) + "the last one\r");
        EXPECT_FALSE(h.run([&] { AssetsInput(h.app); }));
        EXPECT_EQ(CountOf(h, *list), 100);
        EXPECT_EQ(Entries(h, *list).back(), "the last one");
        EXPECT_EQ(h.app.HelpContext, 2) << "back in the sub-menu without a STOP";
        ExpectMaximumShown(log, *list);
        ASSERT_EQ(Frequencies(h), kSoundEffect);
        double pauseStart = static_cast<double>(h.sound->tones[2].startMicros) * 18.2 / 1e6;
        EXPECT_NEAR(h.ticks() - pauseStart, 100, 1) << "the message stays 100 ticks";
    }
}

TEST(AssetsInput, AKeyCutsTheMaximumPauseShortAndIsThrownAway) {
    Headless<App> h;
    ScreenLog log(h);
    Preload(h, kTangibles, 99);
    h.type("tthe last one\r");
    h.pressAfterTicks(Key{'b', 0}, 20);  // would leave the sub-menu if it reached it
    EXPECT_FALSE(h.run([&] { AssetsInput(h.app); }));
    EXPECT_EQ(h.app.HelpContext, 2);
    EXPECT_LT(h.ticks(), 30);
    ExpectMaximumShown(log, kTangibles);
}

TEST(AssetsInput, AFullListShowsTheMaximumAtOnceWithoutAField) {
    for (const AssetList* list : kLists) {
        SCOPED_TRACE(list->name);
        Headless<App> h;
        ScreenLog log(h);
        h.app.session.sessionSaved = true;
        Preload(h, *list, 100);
        h.type(std::string(1, list->menuKey));
        EXPECT_FALSE(h.run([&] { AssetsInput(h.app); }));
        EXPECT_EQ(h.app.HelpContext, 2) << "straight back to the sub-menu";
        EXPECT_EQ(CountOf(h, *list), 100);
        EXPECT_FALSE(h.app.session.sessionSaved);
        ExpectMaximumShown(log, *list);
        EXPECT_EQ(Frequencies(h), kSoundEffect);
    }
}

}  // namespace
}  // namespace velmor
