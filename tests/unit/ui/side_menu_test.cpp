// The side menu: drawing and geometry, the keys, the marks and hot letters it leaves behind.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "support/busy_screen.h"
#include "support/headless.h"
#include "support/screen_picture.h"
#include "ui/side_menu.h"

namespace velmor {
namespace {

using test::BadKeyBeeps;
using test::Headless;
using test::ScreenPicture;

// Builds a Key from a plain character, first field the character and second zero, to press hot
// letters.
Key Char(char c) { return Key{static_cast<uint8_t>(c), 0}; }

// Three items; the second is the longest (button width 10 + 2 = 12).
struct MenuFixture {
    // Item 0 is unused, so items are numbered from 1. Hot positions are also 1-based within the
    // item's text: position 1 is the first letter.
    std::array<std::string, 11> items{"", "Load", "Quit later", "Save"};
    std::array<int, 11> hot{0, 1, 1, 1};
    SideMenuOptions options{.title = " MAIN ", .items = items, .itemCount = 3, .hotPositions = hot};
    Headless<Console> h;
    // Stays −1 until SideMenu returns.
    int choice = -1;

    // Queues the keys, then runs the menu. The tests expect true once a key has ended it, and
    // false while it still waits.
    bool run(const std::vector<Key>& keys) {
        for (Key key : keys) h.press(key);
        return h.run([&] { choice = SideMenu(h.app, options); });
    }
    // Item k's row with the default geometry (top 2).
    static int row(int k) { return 2 + 2 * k; }
};

// kLeft is the default left column. kWidth is the longest item, 10 characters, plus one mark cell
// on each side.
constexpr int kLeft = 3;
constexpr int kWidth = 12;

// The menu's colours: the frame yellow on green, the buttons light grey on red, the marked one
// white on red, hot letters yellow on red, the buttons' shadows black on green.
// clang-format off
const test::AttributeLegend kLegend{
    {'g', Attribute(Colour::Yellow, Colour::Green)}, {'b', Attribute(Colour::LightGrey, Colour::Red)},
    {'w', Attribute(Colour::White, Colour::Red)},    {'h', Attribute(Colour::Yellow, Colour::Red)},
    {'s', Attribute(Colour::Black, Colour::Green)}};
// clang-format on

// The three buttons with their shadows and marks.
const test::ScreenRegion kButtons{.top = 4, .left = kLeft + 1, .bottom = 9, .right = kLeft + 3 + kWidth};

TEST(SideMenu, KeysChooseAnItemOrNone) {
    struct Case {
        const char* name;
        int defaultItem;
        std::vector<Key> keys;
        int expected;
    };
    // Up and Down wrap around the three items. Hot letters match in either case and choose at
    // once, without Enter. Esc gives 0. With no default item nothing is marked, so Enter gives 0
    // and Down marks item 1. The default options never beep.
    const std::vector<Case> cases = {
        {"Enter takes the default item", 2, {keys::Enter}, 2},
        {"Down then Enter", 1, {keys::Down, keys::Enter}, 2},
        {"Down on the last item wraps to the first", 3, {keys::Down, keys::Enter}, 1},
        {"Up on the first item wraps to the last", 1, {keys::Up, keys::Enter}, 3},
        {"a hot letter chooses at once", 1, {Char('s')}, 3},
        {"a hot letter in upper case", 1, {Char('Q')}, 2},
        {"Esc chooses nothing", 2, {keys::Esc}, 0},
        {"Enter with nothing marked gives 0", 0, {keys::Enter}, 0},
        {"Down from nothing marked marks the first", 0, {keys::Down, keys::Enter}, 1},
        {"keys without a meaning change nothing",
         2,
         {keys::Home, keys::End, keys::PgUp, keys::PgDn, keys::F1, keys::Tab, keys::Left, Char('z'), keys::Enter},
         2},
    };
    // Each case gets a fresh fixture with only the default item changed.
    for (const auto& c : cases) {
        MenuFixture f;
        f.options.defaultItem = c.defaultItem;
        EXPECT_TRUE(f.run(c.keys)) << c.name;
        EXPECT_EQ(f.choice, c.expected) << c.name;
        EXPECT_EQ(BadKeyBeeps(f.h), 0) << c.name << ": the beep is off by default";
    }
}

// Both items 1 and 3 now have L as their hot letter. The lower number wins even though item 3 is
// marked by default.
TEST(SideMenu, TwoItemsWithTheSameHotLetterGiveTheLowerNumber) {
    MenuFixture f;
    f.items[3] = "Load again";
    f.options.defaultItem = 3;
    ASSERT_TRUE(f.run({Char('l')}));
    EXPECT_EQ(f.choice, 1);
}

// hot[2] = 6 picks the 'l' in "Quit later" (Q1 u2 i3 t4 blank5 l6). It still loses to Load's L.
TEST(SideMenu, HotLetterNeedNotBeTheFirst) {
    MenuFixture f;
    f.hot[2] = 6;  // "Quit later": the l of "later"
    ASSERT_TRUE(f.run({Char('l')}));
    EXPECT_EQ(f.choice, 1) << "Load's L comes first";
    MenuFixture g;
    g.hot[2] = 3;  // "Quit later": the i
    ASSERT_TRUE(g.run({Char('I')}));
    EXPECT_EQ(g.choice, 2);
}

// Home, Tab, z and F10 each beep. That is four beeps but eight tones, so each beep here sounds as
// two tones.
TEST(SideMenu, BadKeysBeepOnlyWhenAsked) {
    MenuFixture f;
    f.options.beepOnBadKey = BadKey::Beep;
    ASSERT_TRUE(f.run({keys::Home, keys::Tab, Char('z'), keys::F(10), keys::Down, keys::Enter}));
    EXPECT_EQ(BadKeyBeeps(f.h), 4);
    EXPECT_EQ(f.h.sound->tones.size(), 8u) << "Down and Enter are silent";
    EXPECT_EQ(f.choice, 2);
}

// With item 2 as the default, its button is drawn white with its marks. Every hot letter is
// coloured while the menu waits.
TEST(SideMenu, DrawsFrameTitleButtonsShadowsAndHotLettersWhileWaiting) {
    MenuFixture f;
    f.options.right = 34;
    f.options.title = std::string(21, 'T');
    f.options.defaultItem = 2;
    EXPECT_FALSE(f.run({}));
    // The frame in yellow on green with the title set in at column 8, (3 + 34) / 2 - 21 / 2; the
    // buttons light grey on red with their shadows, each hot letter yellow; item 2 marked, white.
    EXPECT_EQ(ScreenPicture(f.h.page(), {.top = 2, .left = 3, .bottom = 10, .right = 34}, kLegend), R"(
┌───┤TTTTTTTTTTTTTTTTTTTTT├────┐  gggggggggggggggggggggggggggggggg
│                              │  gggggggggggggggggggggggggggggggg
│  Load       ▄                │  ggbhbbbbbbbbbbsggggggggggggggggg
│  ▀▀▀▀▀▀▀▀▀▀▀▀                │  gggssssssssssssggggggggggggggggg
│ ►Quit later◄▄                │  ggwhwwwwwwwwwwsggggggggggggggggg
│  ▀▀▀▀▀▀▀▀▀▀▀▀                │  gggssssssssssssggggggggggggggggg
│  Save       ▄                │  ggbhbbbbbbbbbbsggggggggggggggggg
│  ▀▀▀▀▀▀▀▀▀▀▀▀                │  gggssssssssssssggggggggggggggggg
└──────────────────────────────┘  gggggggggggggggggggggggggggggggg
)");
}

TEST(SideMenu, TitleCentringRoundsHalvesToEven) {
    struct Case {
        int left, right, length, openColumn;
    };
    // c = (left + right) / 2 - length / 2 in real numbers, halves to even; "┤" stands at c - 1.
    // 8 -> 7; 15 -> 14; 14.5 -> 14 (down to even); 15.5 -> 16 (up to even), twice.
    for (auto c :
         {Case{3, 34, 21, 7}, Case{3, 33, 6, 14}, Case{3, 33, 7, 13}, Case{3, 33, 5, 15}, Case{3, 34, 6, 15}}) {
        // Each case checks the opening piece, the title's first letter, and the closing piece
        // immediately after the last letter.
        MenuFixture f;
        f.options.left = c.left;
        f.options.right = c.right;
        f.options.title = std::string(c.length, 'T');
        f.run({});
        EXPECT_EQ(f.h.ch(2, c.openColumn), 180) << c.left << " " << c.right << " " << c.length;
        EXPECT_EQ(f.h.ch(2, c.openColumn + 1), 'T');
        EXPECT_EQ(f.h.ch(2, c.openColumn + c.length + 1), 195);
    }
}

// Only the marked button shows the two marks and white. White covers the marks and the text, but
// not the padding between them. The button left behind returns to light grey.
TEST(SideMenu, MovingTheMarkClearsTheOldOne) {
    MenuFixture f;
    EXPECT_FALSE(f.run({keys::Down, keys::Down}));
    EXPECT_EQ(ScreenPicture(f.h.page(), kButtons, kLegend), R"(
  Load       ▄   gbhbbbbbbbbbbsg
  ▀▀▀▀▀▀▀▀▀▀▀▀   ggssssssssssssg
  Quit later ▄   gbhbbbbbbbbbbsg
  ▀▀▀▀▀▀▀▀▀▀▀▀   ggssssssssssssg
 ►Save      ◄▄   gwhwwwbbbbbbwsg
  ▀▀▀▀▀▀▀▀▀▀▀▀   ggssssssssssssg
)");
}

// Once an item is chosen it stays marked and white, hot letter included. The other hot letters go
// back to the button colour.
TEST(SideMenu, LeavesTheChosenItemMarkedAndNoHotLetterColoured) {
    MenuFixture f;
    ASSERT_TRUE(f.run({keys::Down, keys::Enter}));
    EXPECT_EQ(ScreenPicture(f.h.page(), kButtons, kLegend), R"(
  Load       ▄   gbbbbbbbbbbbbsg
  ▀▀▀▀▀▀▀▀▀▀▀▀   ggssssssssssssg
 ►Quit later◄▄   gwwwwwwwwwwwwsg
  ▀▀▀▀▀▀▀▀▀▀▀▀   ggssssssssssssg
  Save       ▄   gbbbbbbbbbbbbsg
  ▀▀▀▀▀▀▀▀▀▀▀▀   ggssssssssssssg
)") << "the chosen item's hot letter in its own colour";
}

// Esc unmarks even the default item and uncolours every hot letter.
TEST(SideMenu, EscLeavesNoItemMarkedAndNoHotLetterColoured) {
    MenuFixture f;
    f.options.defaultItem = 3;
    ASSERT_TRUE(f.run({keys::Esc}));
    EXPECT_EQ(ScreenPicture(f.h.page(), kButtons, kLegend), R"(
  Load       ▄   gbbbbbbbbbbbbsg
  ▀▀▀▀▀▀▀▀▀▀▀▀   ggssssssssssssg
  Quit later ▄   gbbbbbbbbbbbbsg
  ▀▀▀▀▀▀▀▀▀▀▀▀   ggssssssssssssg
  Save       ▄   gbbbbbbbbbbbbsg
  ▀▀▀▀▀▀▀▀▀▀▀▀   ggssssssssssssg
)");
}

// Row 2, where the frame's top and title would be, keeps every attribute. No button ends in the
// shadow's half-block, and the row under each button keeps its characters.
TEST(SideMenu, NoTitleNoFrameAndNoShadowsWhenAskedFor) {
    MenuFixture f;
    test::FillScreenWithPattern(f.h);
    auto before = f.h.page().bytes;
    f.options.title.clear();
    f.options.drawFrame = SideMenuFrame::None;
    f.options.itemBg = Colour::Black;
    f.run({});
    for (int column = 1; column <= 80; ++column)
        EXPECT_EQ(f.h.attr(2, column), before[2 * TextPage::cellIndex(2, column) + 1]) << "row 2 untouched, " << column;
    for (int k = 1; k <= 3; ++k) {
        int row = MenuFixture::row(k);
        EXPECT_NE(f.h.ch(row, kLeft + 2 + kWidth), 220) << k;
        for (int column = kLeft + 3; column <= kLeft + 2 + kWidth; ++column)
            EXPECT_EQ(f.h.ch(row + 1, column), before[2 * TextPage::cellIndex(row + 1, column)]) << k << "," << column;
    }
    // Column kLeft + 4 falls on item 2's text, and its attribute byte is 7.
    EXPECT_EQ(f.h.attr(MenuFixture::row(2), kLeft + 4), 7) << "items on a black background";
}

}  // namespace
}  // namespace velmor
