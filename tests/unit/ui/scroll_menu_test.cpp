// The pick list: layout, keys, scroll marks, a short list, the title and the entries it gives back.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <vector>

#include "support/busy_screen.h"
#include "support/headless.h"
#include "support/screen_picture.h"
#include "ui/scroll_menu.h"

namespace velmor {
namespace {

using test::BadKeyBeeps;
using test::Headless;
using test::ScreenPicture;

Key Char(char c) { return Key{static_cast<uint8_t>(c), 0}; }

// The session loader's list: window rows 3 to 13, columns 39 to 54, list rows 6 to 12.
struct PickFixture {
    // The list's entries start on row 6 with text at column 40 and the marks at column 46; white
    // 15 on red 4 gives 4 * 16 + 15 = 79, and black on light grey 7 * 16 + 0 = 112.
    static constexpr int kFirstRow = 6, kColumn = 40, kMarkColumn = 46, kNormal = 15 + 16 * 4, kBar = 0 + 16 * 7;
    ScrollMenuOptions options{.listTitle = "Choose session"};
    Headless<Console> h;
    std::vector<std::string> entries;
    int count;
    int picked = -1;

    // Entry 0 is unused; entries 1 to count are named S01.VSN, S02.VSN and so on.
    explicit PickFixture(int entryCount) : entries(entryCount + 1), count(entryCount) {
        for (int k = 1; k <= count; ++k) {
            char name[16];
            std::snprintf(name, sizeof name, "S%02d.VSN", k);
            entries[k] = name;
        }
    }
    bool run(const std::vector<Key>& keys) {
        for (Key key : keys) h.press(key);
        return h.run([&] { picked = ScrollMenu(h.app, options, entries, count); });
    }
    // The two digits of a name sit at columns 42 and 43, after the space at 40 and the S at 41.
    int entryOnRow(int r) const { return std::stoi(h.text(kFirstRow + r, kColumn + 2, 2)); }
    // The bar is found as the row whose column 40 has the bar's attribute; 0 means no row has it.
    int barEntry() const {
        for (int r = 0; r < options.visibleRows; ++r)
            if (h.attr(kFirstRow + r, kColumn) == kBar) return entryOnRow(r);
        return 0;
    }
    // The upper mark is read from the separator line, row 5; the lower from the bottom frame, row
    // 3 + visibleRows + 3 (13 for 7 rows, 9 for 3).
    std::string upperMark() const { return h.text(5, kMarkColumn, 3); }
    std::string lowerMark() const { return h.text(3 + options.visibleRows + 3, kMarkColumn, 3); }
};

// The list's colours: white on red, the bar black on light grey, the shadow, the blank page.
const test::AttributeLegend kLegend{
    {'r', PickFixture::kNormal}, {'b', PickFixture::kBar}, {'s', kShadowAttribute}, {'.', 7}};

// The marks are a single mark character between two spaces, and the plain form is the frame line
// itself.
const std::string kUp{' ', 30, ' '};
const std::string kDown{' ', 31, ' '};
const std::string kPlain(3, static_cast<char>(205));

TEST(ScrollMenu, LayoutOfTheSessionList) {
    PickFixture f(20);
    EXPECT_FALSE(f.run({}));
    // The frame with its title and the bar on the first entry, the down mark below the last row.
    EXPECT_EQ(ScreenPicture(f.h.page(), {.top = 2, .left = 38, .bottom = 14, .right = 56}, kLegend), R"(
                     ...................
 ╒══════════════╕    .rrrrrrrrrrrrrrrr..
 │Choose session│    .rrrrrrrrrrrrrrrrss
 ╞══════════════╡    .rrrrrrrrrrrrrrrrss
 │ S01.VSN      │    .rbbbbbbbbbbbbbbrss
 │ S02.VSN      │    .rrrrrrrrrrrrrrrrss
 │ S03.VSN      │    .rrrrrrrrrrrrrrrrss
 │ S04.VSN      │    .rrrrrrrrrrrrrrrrss
 │ S05.VSN      │    .rrrrrrrrrrrrrrrrss
 │ S06.VSN      │    .rrrrrrrrrrrrrrrrss
 │ S07.VSN      │    .rrrrrrrrrrrrrrrrss
 ╘══════ ▼ ═════╛    .rrrrrrrrrrrrrrrrss
                     ...ssssssssssssssss
)");
    EXPECT_EQ(f.upperMark(), kPlain);
    EXPECT_EQ(f.lowerMark(), kDown);
}

// With 20 entries and 7 rows the top entry can be at most 20 - 7 + 1 = 14: End puts the bar on 20
// with 14 on top, PgDn moves bar and top by 7 (1 to 8), and after nine Downs (bar 10, top 4) PgUp
// moves the bar to 3 while the top stops at 1.
TEST(ScrollMenu, KeysMoveTheBarAndEnterPicks) {
    struct Case {
        const char* name;
        std::vector<Key> keys;
        int bar, first;
        std::string upper, lower;
        int count = 20;
    };
    using namespace keys;
    std::vector<Key> down7(7, Down);
    std::vector<Key> down9(9, Down);
    // Copies the key list and appends more keys to it.
    auto then = [](std::vector<Key> keys, std::initializer_list<Key> more) {
        keys.insert(keys.end(), more);
        return keys;
    };
    // A mark stands while entries are hidden beyond the view and goes only when the bar reaches
    // the first or the last entry.
    const std::vector<Case> cases = {
        {"opens on the first entry", {}, 1, 1, kPlain, kDown},
        {"Down", {Down}, 2, 1, kPlain, kDown},
        {"Down past the last row scrolls by one", down7, 8, 2, kUp, kDown},
        {"Up at the first entry stays", {Up}, 1, 1, kPlain, kDown},
        {"End shows the last page", {End}, 20, 14, kUp, kPlain},
        {"Down at the last entry stays", {End, Down}, 20, 14, kUp, kPlain},
        {"Up from the last entry leaves the lower frame plain", {End, Up}, 19, 14, kUp, kPlain},
        {"Home returns and restores the separator", {End, Home}, 1, 1, kPlain, kDown},
        {"PgDn pages", {PgDn}, 8, 8, kUp, kDown},
        {"PgDn twice shows the end; the lower mark stays until the bar is there", {PgDn, PgDn}, 15, 14, kUp, kDown},
        {"PgDn three times reaches the last entry and clears it", {PgDn, PgDn, PgDn}, 20, 14, kUp, kPlain},
        {"PgUp from the end", {End, PgUp}, 13, 7, kUp, kDown},
        {"Up above the view scrolls by one", {End, PgUp, Up, Up, Up, Up, Up, Up, Up}, 6, 6, kUp, kDown},
        {"PgUp back to the top keeps the upper mark until the bar is there", then(down9, {PgUp}), 3, 1, kUp, kDown},
        {"a second PgUp reaches the first entry and clears it", then(down9, {PgUp, PgUp}), 1, 1, kPlain, kDown},
        {"10 entries: PgDn from entry 1 marks 8 and shows 4 to 10", {PgDn}, 8, 4, kUp, kDown, 10},
        {"10 entries: the lower mark goes when the bar reaches 10", {PgDn, Down, Down}, 10, 4, kUp, kPlain, 10},
    };
    // Each case runs twice: without Enter the keys run out and the screen can be read, and with
    // Enter added the picked entry must be the one under the bar.
    for (const auto& c : cases) {
        PickFixture f(c.count);
        EXPECT_FALSE(f.run(c.keys)) << c.name;
        EXPECT_EQ(f.barEntry(), c.bar) << c.name;
        EXPECT_EQ(f.entryOnRow(0), c.first) << c.name;
        // The bottom row shows top + 6, so the view is always full.
        EXPECT_EQ(f.entryOnRow(6), c.first + 6) << c.name;
        EXPECT_EQ(f.upperMark(), c.upper) << c.name;
        EXPECT_EQ(f.lowerMark(), c.lower) << c.name;

        PickFixture g(c.count);
        auto keys = c.keys;
        keys.push_back(Enter);
        EXPECT_TRUE(g.run(keys)) << c.name;
        EXPECT_EQ(g.picked, c.bar) << c.name;
        // None of the moving keys counts as a bad key.
        EXPECT_EQ(BadKeyBeeps(g.h), 0) << c.name;
    }
}

TEST(ScrollMenu, EscGivesZeroAndRestoresTheScreen) {
    PickFixture f(20);
    test::FillScreenWithPattern(f.h);
    auto before = f.h.page().bytes;
    ASSERT_TRUE(f.run({keys::Down, keys::End, keys::Esc}));
    EXPECT_EQ(f.picked, 0);
    EXPECT_EQ(f.h.page().bytes, before);

    // A second list of 3 entries, picked with Enter, must also restore the screen; it is compared
    // with the first snapshot, so both fills give the same page.
    PickFixture g(3);
    test::FillScreenWithPattern(g.h);
    ASSERT_TRUE(g.run({keys::Down, keys::Enter}));
    EXPECT_EQ(g.picked, 2);
    EXPECT_EQ(g.h.page().bytes, before);
}

TEST(ScrollMenu, AShortListShrinksTheWindowAndNeverShowsAMark) {
    PickFixture f(3);
    // With 3 entries every key leaves the top at 1 and only moves the bar, ending on entry 3.
    EXPECT_FALSE(f.run({keys::End, keys::PgUp, keys::PgDn, keys::Down}));
    EXPECT_EQ(f.options.visibleRows, 3) << "the caller's value is lowered";
    EXPECT_EQ(f.barEntry(), 3);
    EXPECT_EQ(f.upperMark(), kPlain);
    EXPECT_EQ(f.lowerMark(), kPlain);
    // The bottom frame right under entry 3, and the shadow following the smaller window.
    EXPECT_EQ(ScreenPicture(f.h.page(), {.top = 2, .left = 38, .bottom = 11, .right = 56}, kLegend), R"(
                     ...................
 ╒══════════════╕    .rrrrrrrrrrrrrrrr..
 │Choose session│    .rrrrrrrrrrrrrrrrss
 ╞══════════════╡    .rrrrrrrrrrrrrrrrss
 │ S01.VSN      │    .rrrrrrrrrrrrrrrrss
 │ S02.VSN      │    .rrrrrrrrrrrrrrrrss
 │ S03.VSN      │    .rbbbbbbbbbbbbbbrss
 ╘══════════════╛    .rrrrrrrrrrrrrrrrss
                     ...ssssssssssssssss
                     ...................
)");
}

TEST(ScrollMenu, OtherKeysOnlyBeepWhenAsked) {
    PickFixture f(20);
    ASSERT_TRUE(f.run({Char('s'), Char('2'), keys::Left, keys::Tab, keys::Space, keys::Enter}));
    EXPECT_EQ(f.picked, 1) << "a letter neither moves nor picks";
    // Each of the five other keys beeps once; Enter then picks entry 1 where the bar still is.
    EXPECT_EQ(BadKeyBeeps(f.h), 5);

    PickFixture g(20);
    // With Ignored the other keys make no sound at all.
    g.options.listBeep = BadKey::Ignored;
    ASSERT_TRUE(g.run({Char('s'), keys::Left, keys::Enter}));
    EXPECT_TRUE(g.h.sound->tones.empty());
}

TEST(ScrollMenu, TheTitleIsPaddedInPlace) {
    struct Case {
        int width;
        std::string title, padded;
    };
    // The title is centred in width - 2 columns: "Pick" in 18 gets 7 spaces each side, a title
    // that fills the space exactly stays as it is, one spare column (17) adds nothing, and a title
    // longer than the space is neither padded nor cut.
    for (const auto& c : {Case{20, "Pick", "       Pick       "}, Case{16, "Choose session", "Choose session"},
                          Case{17, "Choose session", "Choose session"}, Case{12, "abcdefghijkl", "abcdefghijkl"}}) {
        PickFixture f(2);
        f.options.width = c.width;
        f.options.listTitle = c.title;
        f.run({});
        // The padding is written back into the caller's options.
        EXPECT_EQ(f.options.listTitle, c.padded) << c.title << " in " << c.width;
        // The title row is row 4 from column 40.
        EXPECT_EQ(f.h.text(4, 40, static_cast<int>(c.padded.size())), c.padded);
    }
}

TEST(ScrollMenu, EntriesComeBackTrimmedAndCutToTheRow) {
    PickFixture f(3);
    f.entries[1] = "WORK.VSN    ";
    f.entries[2] = "  SPACED.VSN ";
    f.entries[3] = "ABCDEFGHIJKLMNOP";
    ASSERT_TRUE(f.run({keys::Enter}));
    EXPECT_EQ(f.entries[1], "WORK.VSN");
    EXPECT_EQ(f.entries[2], "SPACED.VSN");
    // The third entry is cut to 16 - 3 = 13 characters.
    EXPECT_EQ(f.entries[3], "ABCDEFGHIJKLM") << "width 16 less 3";
}

// With no entries nothing is drawn and 0 comes back, with no key needed.
TEST(ScrollMenu, AnEmptyListPicksNothingAndDrawsNothing) {
    PickFixture f(0);
    auto before = f.h.page().bytes;
    ASSERT_TRUE(f.run({}));
    EXPECT_EQ(f.picked, 0);
    EXPECT_EQ(f.h.page().bytes, before);
}

}  // namespace
}  // namespace velmor
