// The side menu: drawing and geometry, the keys, the marks and hot letters it leaves behind.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "support/busy_screen.h"
#include "support/headless.h"
#include "ui/side_menu.h"

namespace velmor {
namespace {

using test::BadKeyBeeps;
using test::Headless;

Key Char(char c) { return Key{static_cast<uint8_t>(c), 0}; }

// Three items; the second is the longest (button width 10 + 2 = 12).
struct MenuFixture {
    std::array<std::string, 11> items{"", "Load", "Quit later", "Save"};
    std::array<int, 11> hot{0, 1, 1, 1};
    SideMenuOptions options{.title = " MAIN ", .items = items, .itemCount = 3, .hotPositions = hot};
    Headless<Console> h;
    int choice = -1;

    bool run(const std::vector<Key>& keys) {
        for (Key key : keys) h.press(key);
        return h.run([&] { choice = SideMenu(h.app, options); });
    }
    // Item k's row with the default geometry (top 2).
    static int row(int k) { return 2 + 2 * k; }
};

constexpr int kLeft = 3;
constexpr int kWidth = 12;
constexpr int kItemAttr = 4 * 16 + 7;
constexpr int kSelectedAttr = 4 * 16 + 15;
constexpr int kHotAttr = 4 * 16 + 14;

TEST(SideMenu, KeysChooseAnItemOrNone) {
    struct Case {
        const char* name;
        int defaultItem;
        std::vector<Key> keys;
        int expected;
    };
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
    for (const auto& c : cases) {
        MenuFixture f;
        f.options.defaultItem = c.defaultItem;
        EXPECT_TRUE(f.run(c.keys)) << c.name;
        EXPECT_EQ(f.choice, c.expected) << c.name;
        EXPECT_EQ(BadKeyBeeps(f.h), 0) << c.name << ": the beep is off by default";
    }
}

TEST(SideMenu, TwoItemsWithTheSameHotLetterGiveTheLowerNumber) {
    MenuFixture f;
    f.items[3] = "Load again";
    f.options.defaultItem = 3;
    ASSERT_TRUE(f.run({Char('l')}));
    EXPECT_EQ(f.choice, 1);
}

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

TEST(SideMenu, BadKeysBeepOnlyWhenAsked) {
    MenuFixture f;
    f.options.beepOnBadKey = BadKey::Beep;
    ASSERT_TRUE(f.run({keys::Home, keys::Tab, Char('z'), keys::F(10), keys::Down, keys::Enter}));
    EXPECT_EQ(BadKeyBeeps(f.h), 4);
    EXPECT_EQ(f.h.sound->tones.size(), 8u) << "Down and Enter are silent";
    EXPECT_EQ(f.choice, 2);
}

TEST(SideMenu, DrawsFrameTitleButtonsShadowsAndHotLettersWhileWaiting) {
    MenuFixture f;
    f.options.right = 34;
    f.options.title = std::string(21, 'T');
    f.options.defaultItem = 2;
    EXPECT_FALSE(f.run({}));
    auto& h = f.h;
    int frameAttr = 2 * 16 + 14;
    EXPECT_EQ(h.ch(2, 3), 218);
    EXPECT_EQ(h.ch(10, 34), 217);
    EXPECT_EQ(h.attr(10, 34), frameAttr);
    // (3 + 34) / 2 - 21 / 2 = 8, so the opening piece lands in column 7.
    EXPECT_EQ(h.ch(2, 7), 180);
    EXPECT_EQ(h.text(2, 8, 21), std::string(21, 'T'));
    EXPECT_EQ(h.ch(2, 29), 195);
    EXPECT_EQ(h.attr(2, 8), frameAttr);
    for (int k = 1; k <= 3; ++k) {
        int row = MenuFixture::row(k);
        EXPECT_EQ(h.text(row, kLeft + 3, static_cast<int>(f.items[k].size())), f.items[k]) << k;
        EXPECT_EQ(h.ch(row, kLeft + 2 + kWidth), 220) << "shadow right of button " << k;
        EXPECT_EQ(h.attr(row, kLeft + 2 + kWidth), 2 * 16);
        EXPECT_EQ(h.text(row + 1, kLeft + 3, kWidth), std::string(kWidth, static_cast<char>(223))) << k;
        EXPECT_EQ(h.attr(row + 1, kLeft + 3 + kWidth - 1), 2 * 16);
        EXPECT_EQ(h.attr(row, kLeft + 3), kHotAttr) << "hot letter of item " << k;
    }
    EXPECT_EQ(h.attr(MenuFixture::row(1), kLeft + 4), kItemAttr);
    EXPECT_EQ(h.ch(MenuFixture::row(2), kLeft + 2), 16);
    EXPECT_EQ(h.ch(MenuFixture::row(2), kLeft + 1 + kWidth), 17);
    EXPECT_EQ(h.attr(MenuFixture::row(2), kLeft + 5), kSelectedAttr);
    EXPECT_EQ(h.ch(MenuFixture::row(1), kLeft + 2), ' ');
    EXPECT_EQ(h.ch(MenuFixture::row(1), kLeft + 1 + kWidth), ' ');
}

TEST(SideMenu, TitleCentringRoundsHalvesToEven) {
    struct Case {
        int left, right, length, openColumn;
    };
    // c = (left + right) / 2 - length / 2 in real numbers, halves to even; "┤" stands at c - 1.
    // 8 -> 7; 15 -> 14; 14.5 -> 14 (down to even); 15.5 -> 16 (up to even), twice.
    for (auto c :
         {Case{3, 34, 21, 7}, Case{3, 33, 6, 14}, Case{3, 33, 7, 13}, Case{3, 33, 5, 15}, Case{3, 34, 6, 15}}) {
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

TEST(SideMenu, MovingTheMarkClearsTheOldOne) {
    MenuFixture f;
    EXPECT_FALSE(f.run({keys::Down, keys::Down}));
    for (int k : {1, 2}) {
        EXPECT_EQ(f.h.ch(MenuFixture::row(k), kLeft + 2), ' ') << k;
        EXPECT_EQ(f.h.ch(MenuFixture::row(k), kLeft + 1 + kWidth), ' ') << k;
        EXPECT_EQ(f.h.attr(MenuFixture::row(k), kLeft + 4), kItemAttr) << k;
    }
    EXPECT_EQ(f.h.ch(MenuFixture::row(3), kLeft + 2), 16);
    EXPECT_EQ(f.h.ch(MenuFixture::row(3), kLeft + 1 + kWidth), 17);
}

TEST(SideMenu, LeavesTheChosenItemMarkedAndNoHotLetterColoured) {
    MenuFixture f;
    ASSERT_TRUE(f.run({keys::Down, keys::Enter}));
    EXPECT_EQ(f.h.ch(MenuFixture::row(2), kLeft + 2), 16);
    EXPECT_EQ(f.h.attr(MenuFixture::row(2), kLeft + 3), kSelectedAttr) << "the chosen item's hot letter";
    EXPECT_EQ(f.h.attr(MenuFixture::row(1), kLeft + 3), kItemAttr);
    EXPECT_EQ(f.h.attr(MenuFixture::row(3), kLeft + 3), kItemAttr);
}

TEST(SideMenu, EscLeavesNoItemMarkedAndNoHotLetterColoured) {
    MenuFixture f;
    f.options.defaultItem = 3;
    ASSERT_TRUE(f.run({keys::Esc}));
    for (int k = 1; k <= 3; ++k) {
        EXPECT_EQ(f.h.ch(MenuFixture::row(k), kLeft + 2), ' ') << k;
        EXPECT_EQ(f.h.ch(MenuFixture::row(k), kLeft + 1 + kWidth), ' ') << k;
        EXPECT_EQ(f.h.attr(MenuFixture::row(k), kLeft + 3), kItemAttr) << k;
    }
}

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
    EXPECT_EQ(f.h.attr(MenuFixture::row(2), kLeft + 4), 7) << "items on a black background";
}

}  // namespace
}  // namespace velmor
