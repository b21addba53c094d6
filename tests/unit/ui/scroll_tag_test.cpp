// The tag list: layout, moving the bar, tagging, the limit on tags, jumping, and what comes back.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "support/busy_screen.h"
#include "support/headless.h"
#include "support/screen_picture.h"
#include "ui/scroll_tag.h"

namespace velmor {
namespace {

using test::BadKeyBeeps;
using test::Headless;
using test::ScreenAttributes;
using test::ScreenPicture;

// Builds a Key from a plain character: the character byte goes in the first field and zero in the
// second, so the tests can press letters such as the accept letter or a jump letter.
Key Char(char c) { return Key{static_cast<uint8_t>(c), 0}; }

// The idea selection's list: window rows 3 to 22, columns 11 to 68, list rows 6 to 19.
struct TagFixture {
    // The fourteen list rows run from 6 to 19 (19 − 6 + 1). Column 12 is the first cell inside the
    // frame, where the tag mark sits and where the bar's attribute is read. The more signs are
    // three cells wide, starting at column 39, on the separator rows just above and below the
    // list.
    static constexpr int kFirstRow = 6, kLastRow = 19, kColumn = 12, kSignColumn = 39;
    // Both values are written as foreground plus sixteen times background: the normal colour is 14
    // + 32 = 46 and the bar is 0 + 112 = 112. The helpers below match against these exact bytes.
    static constexpr int kNormal = 14 + 16 * 2, kBar = 0 + 16 * 7;
    ScrollTagOptions options{.title = "SPACEBAR tags/untags idea  F1= Help", .caption = "E or ENTER accepts"};
    Headless<Console> h;
    // Entries and tags both run from 1 to count, and slot 0 is never used. That caps a list at 200
    // entries. The tags start at zero, so every entry begins untagged.
    std::array<std::string, 201> items;
    std::array<int16_t, 201> tags{};
    int count;
    // Stays −1 until ScrollTag returns, so a test that reads it after an unfinished run sees the
    // value was never set.
    int tagged = -1;

    // Only entries 1 to count get text. Every slot past the count stays empty, and the return test
    // relies on that.
    explicit TagFixture(int itemCount) : count(itemCount) {
        for (int i = 1; i <= count; ++i) items[i] = "Idea " + std::to_string(i);
    }
    // The keys are queued before the list starts, and the list reads them in order. Judging by how
    // the tests use it, the result is true only when ScrollTag has returned. A false result leaves
    // the list open on screen, which is how the layout and movement tests inspect it.
    bool run(const std::vector<Key>& keys) {
        for (Key key : keys) h.press(key);
        return h.run([&] { tagged = ScrollTag(h.app, options, items, count, tags); });
    }
    // The number of the entry shown on list row r (0 = the top row), read from the screen.
    int entryOnRow(int r) const { return std::stoi(h.text(kFirstRow + r, kColumn + 6, 3)); }
    // Reads the number from the top row. " Idea " takes six cells after the mark column, so the
    // number starts at kColumn + 6. This works only for the fixture's "Idea n" texts.
    int firstShown() const { return entryOnRow(0); }
    // Finds the bar by the attribute in the mark column of each list row, then reads that row's
    // entry number.
    int barEntry() const {
        for (int row = kFirstRow; row <= kLastRow; ++row)
            if (h.attr(row, kColumn) == kBar) return entryOnRow(row - kFirstRow);
        // Returns 0 when no row carries the bar attribute, which never matches a real entry
        // number.
        return 0;
    }
    // A tagged entry shows character 16 in the mark column, the cell just left of its text.
    bool markShown(int r) const { return h.ch(kFirstRow + r, kColumn) == 16; }
    // Row 5 is the double separator under the title and row 20 is the single divider above the
    // caption, as in the layout picture.
    std::string upperSign() const { return h.text(5, kSignColumn, 3); }
    std::string lowerSign() const { return h.text(20, kSignColumn, 3); }
};

// The list's colours: yellow on green, the bar black on light grey, the accept letter light grey
// on green, the shadow, the blank page.
const test::AttributeLegend kLegend{
    {'g', TagFixture::kNormal}, {'b', TagFixture::kBar}, {'e', 7 + 32}, {'s', kShadowAttribute}, {'.', 7}};

// The two signs, each set between blanks, show that entries lie above or below the view. The next
// two strings are the plain line segments the separators keep when there is nothing more in that
// direction.
const std::string kUp{' ', 30, ' '};
const std::string kDown{' ', 31, ' '};
const std::string kDoubles(3, static_cast<char>(205));
const std::string kSingles(3, static_cast<char>(196));

// With 30 entries and no keys, the view shows entries 1 to 14. Nothing lies above, so the double
// line stays plain, and entries 15 to 30 lie below, so the down sign appears.
TEST(ScrollTag, LayoutOfTheIdeaSelection) {
    TagFixture f(30);
    EXPECT_FALSE(f.run({}));
    // The frame with its title, the list with the bar on the first idea, the down sign below the
    // last row, and the caption with its accept letter.
    EXPECT_EQ(ScreenPicture(f.h.page(), {.top = 3, .left = 11, .bottom = 22, .right = 68}), R"(
┌────────────────────────────────────────────────────────┐
│          SPACEBAR tags/untags idea  F1= Help           │
╞════════════════════════════════════════════════════════╡
│ Idea 1                                                 │
│ Idea 2                                                 │
│ Idea 3                                                 │
│ Idea 4                                                 │
│ Idea 5                                                 │
│ Idea 6                                                 │
│ Idea 7                                                 │
│ Idea 8                                                 │
│ Idea 9                                                 │
│ Idea 10                                                │
│ Idea 11                                                │
│ Idea 12                                                │
│ Idea 13                                                │
│ Idea 14                                                │
├─────────────────────────── ▼ ──────────────────────────┤
│                   E or ENTER accepts                   │
└────────────────────────────────────────────────────────┘
)");
    // This region is one cell wider than the window on every side except the right, which is two
    // wider, so the shadow shows. The shadow sits two columns to the right starting at row 4, and
    // along the row below starting two columns in. The single 'e' is the accept letter in the
    // caption.
    EXPECT_EQ(ScreenAttributes(f.h.page(), {.top = 2, .left = 10, .bottom = 23, .right = 70}, kLegend), R"(
.............................................................
.gggggggggggggggggggggggggggggggggggggggggggggggggggggggggg..
.ggggggggggggggggggggggggggggggggggggggggggggggggggggggggggss
.ggggggggggggggggggggggggggggggggggggggggggggggggggggggggggss
.gbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbgss
.ggggggggggggggggggggggggggggggggggggggggggggggggggggggggggss
.ggggggggggggggggggggggggggggggggggggggggggggggggggggggggggss
.ggggggggggggggggggggggggggggggggggggggggggggggggggggggggggss
.ggggggggggggggggggggggggggggggggggggggggggggggggggggggggggss
.ggggggggggggggggggggggggggggggggggggggggggggggggggggggggggss
.ggggggggggggggggggggggggggggggggggggggggggggggggggggggggggss
.ggggggggggggggggggggggggggggggggggggggggggggggggggggggggggss
.ggggggggggggggggggggggggggggggggggggggggggggggggggggggggggss
.ggggggggggggggggggggggggggggggggggggggggggggggggggggggggggss
.ggggggggggggggggggggggggggggggggggggggggggggggggggggggggggss
.ggggggggggggggggggggggggggggggggggggggggggggggggggggggggggss
.ggggggggggggggggggggggggggggggggggggggggggggggggggggggggggss
.ggggggggggggggggggggggggggggggggggggggggggggggggggggggggggss
.ggggggggggggggggggggggggggggggggggggggggggggggggggggggggggss
.ggggggggggggggggggggegggggggggggggggggggggggggggggggggggggss
.ggggggggggggggggggggggggggggggggggggggggggggggggggggggggggss
...ssssssssssssssssssssssssssssssssssssssssssssssssssssssssss
)");
    // The view starts at entry 1, so the upper sign stays a plain double line.
    EXPECT_EQ(f.upperSign(), kDoubles);
    EXPECT_EQ(f.lowerSign(), kDown);
}

TEST(ScrollTag, CursorKeysMoveTheBarAndScroll) {
    struct Case {
        const char* name;
        int count;
        std::vector<Key> keys;
        int bar, first;
    };
    using namespace keys;
    // Thirteen Downs take the bar to the bottom row. The fourteenth scrolls the view by one, to
    // entries 2 to 15.
    std::vector<Key> down14(14, Down);
    // With 30 entries, End shows the last page, 17 to 30. PgDn moves a fifth of the count rounded
    // to the nearest whole: 30 gives 6 (bar 1, 7, 13, 19; view from 6 = 19 − 13), 12 gives 2.4 →
    // 2, 3 gives 0.6 → 1, and 2 gives 0.4 → 0. The PgUp case goes 30 → 24 → 18 → 12, and 12 lies
    // above the view's top entry 17, so the view moves to start at it.
    const std::vector<Case> cases = {
        {"Down", 30, {Down}, 2, 1},
        {"Down past the last row scrolls by one", 30, down14, 15, 2},
        {"Up at the top stays", 30, {Up}, 1, 1},
        {"End", 30, {End}, 30, 17},
        {"Down at the end stays", 30, {End, Down}, 30, 17},
        {"Home", 30, {End, Home}, 1, 1},
        {"PgUp above the top row puts the bar on top", 30, {End, Home, End, PgUp, PgUp, PgUp}, 12, 12},
        {"PgDn steps a fifth of the list", 30, {PgDn}, 7, 1},
        {"PgDn three times", 30, {PgDn, PgDn, PgDn}, 19, 6},
        {"PgUp from the end", 30, {End, PgUp}, 24, 17},
        {"PgDn with 40 entries steps 8", 40, {PgDn}, 9, 1},
        {"PgDn with 12 entries steps 2", 12, {PgDn}, 3, 1},
        {"PgDn with 3 entries steps 1", 3, {PgDn}, 2, 1},
        {"PgDn with 2 entries does not move", 2, {PgDn}, 1, 1},
        {"PgDn stops at the last entry", 12, {PgDn, PgDn, PgDn, PgDn, PgDn, PgDn, PgDn}, 12, 1},
        {"PgUp stops at the first", 30, {PgDn, PgUp, PgUp}, 1, 1},
        {"a short list keeps the bar on its entries", 3, {Down, Down, Down, Down, End}, 3, 1},
    };
    // Each case starts from a fresh fixture. Default options do beep on meaningless keys, as a
    // later test shows, so zero beeps here means no move is treated as a bad key, even one stopped
    // at an edge.
    for (const auto& c : cases) {
        TagFixture f(c.count);
        EXPECT_FALSE(f.run(c.keys)) << c.name;
        EXPECT_EQ(f.barEntry(), c.bar) << c.name;
        EXPECT_EQ(f.firstShown(), c.first) << c.name;
        EXPECT_EQ(BadKeyBeeps(f.h), 0) << c.name;
    }
}

// After fourteen Downs the view is 2 to 15, with one entry above and more below. End shows 17 to
// 30. The last run comes back to the top through a scrolled view, which restores the plain double
// line.
TEST(ScrollTag, MoreSignsFollowTheView) {
    TagFixture f(30);
    f.run(std::vector<Key>(14, keys::Down));
    EXPECT_EQ(f.upperSign(), kUp);
    EXPECT_EQ(f.lowerSign(), kDown);
    TagFixture g(30);
    g.run({keys::End});
    EXPECT_EQ(g.upperSign(), kUp);
    EXPECT_EQ(g.lowerSign(), kSingles) << "entries 17 to 30: nothing more below";
    TagFixture k(30);
    k.run({keys::End, keys::PgUp, keys::PgUp, keys::PgUp, keys::Home});
    EXPECT_EQ(k.upperSign(), kDoubles);
    EXPECT_EQ(k.lowerSign(), kDown);
}

// Three entries fill rows 6 to 8. Rows 9 to 19 stay blank across the 56 inner columns, 12 to 67.
// With nothing hidden, both separators stay plain.
TEST(ScrollTag, FewerEntriesThanRowsLeaveBlankRowsAndPlainLines) {
    TagFixture f(3);
    f.run({keys::Down, keys::Down, keys::Down});
    for (int row = 9; row <= 19; ++row) EXPECT_EQ(f.h.text(row, 12, 56), std::string(56, ' ')) << row;
    EXPECT_EQ(f.upperSign(), kDoubles);
    EXPECT_EQ(f.lowerSign(), kSingles);
}

// Space tags entry 1 and moves the bar to 2, Down takes it to 3, and Space tags 3. The result is
// the number of tagged entries, and each tag is stored as exactly 1 or 0.
TEST(ScrollTag, SpaceTagsAndEnterOrTheAcceptLetterKeepsTheTags) {
    for (Key accept : {keys::Enter, Char('e'), Char('E')}) {
        TagFixture f(5);
        ASSERT_TRUE(f.run({keys::Space, keys::Down, keys::Space, accept}));
        EXPECT_EQ(f.tagged, 2);
        EXPECT_EQ(f.tags[1], 1);
        EXPECT_EQ(f.tags[2], 0);
        EXPECT_EQ(f.tags[3], 1);
        EXPECT_EQ(f.tags[4], 0);
    }
}

// Space tags 1 (bar to 2), Space tags 2 (bar to 3), Up returns to 2, and Space untags it and moves
// the bar on to 3 again.
TEST(ScrollTag, TaggedEntriesShowThePointerSign) {
    TagFixture f(5);
    EXPECT_FALSE(f.run({keys::Space, keys::Space, keys::Up, keys::Space}));
    EXPECT_TRUE(f.markShown(0));
    EXPECT_FALSE(f.markShown(1)) << "tagged, then untagged";
    EXPECT_FALSE(f.markShown(2));
    EXPECT_EQ(f.barEntry(), 3) << "Space moves the bar on";
}

// Space on entry 4 of 4 tags it without moving the bar. A second Space untags it, so Enter returns
// 0.
TEST(ScrollTag, SpaceOnTheLastEntryTogglesItAndTheBarStays) {
    TagFixture f(4);
    EXPECT_FALSE(f.run({keys::End, keys::Space}));
    EXPECT_TRUE(f.markShown(3));
    EXPECT_EQ(f.barEntry(), 4);
    TagFixture g(4);
    ASSERT_TRUE(g.run({keys::End, keys::Space, keys::Space, keys::Enter}));
    EXPECT_EQ(g.tagged, 0);
    EXPECT_EQ(g.tags[4], 0);
}

// Esc zeroes every mark, including the one set before the list opened, and returns 0 tagged.
TEST(ScrollTag, EscClearsEveryMark) {
    TagFixture f(5);
    f.tags[5] = 1;
    ASSERT_TRUE(f.run({keys::Space, keys::Space, keys::Space, keys::Esc}));
    EXPECT_EQ(f.tagged, 0);
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(f.tags[i], 0) << i;
}

// A stored 7 counts as untagged, so Space sets it to 1. The preset 1 on entry 2 counts as a tag,
// giving 2.
TEST(ScrollTag, AnyMarkOtherThanOneIsNoTagAndSpaceMakesItOne) {
    TagFixture f(3);
    f.tags[1] = 7;
    f.tags[2] = 1;
    ASSERT_TRUE(f.run({keys::Space, keys::Enter}));
    EXPECT_EQ(f.tags[1], 1);
    EXPECT_EQ(f.tagged, 2);
}

// After two tags the third Space is refused, with one beep, even though beeps for bad keys are
// switched off.
TEST(ScrollTag, ATagBeyondTheLimitIsRefusedWithABeep) {
    TagFixture f(5);
    f.options.maxTags = 2;
    f.options.beepOnBadKey = BadKey::Ignored;  // the refusal is heard even so
    EXPECT_FALSE(f.run({keys::Space, keys::Space, keys::Space}));
    EXPECT_EQ(BadKeyBeeps(f.h), 1);
    EXPECT_FALSE(f.markShown(2)) << "the third stays untagged";
    EXPECT_EQ(f.barEntry(), 3) << "and the bar does not move";

    TagFixture g(5);
    g.options.maxTags = 2;
    // Two tags, a refused third, untag the second, then the third is allowed.
    ASSERT_TRUE(g.run({keys::Space, keys::Space, keys::Space, keys::Up, keys::Space, keys::Space, keys::Enter}));
    EXPECT_EQ(g.tagged, 2);
    EXPECT_EQ(g.tags[1], 1);
    EXPECT_EQ(g.tags[2], 0);
    EXPECT_EQ(g.tags[3], 1);
    EXPECT_EQ(BadKeyBeeps(g.h), 1);

    TagFixture u(5);
    // With no limit, the first four Spaces tag and move the bar. The fifth tags entry 5 and the
    // bar stays, so all five are tagged.
    u.options.maxTags = 0;  // no limit
    ASSERT_TRUE(u.run({keys::Space, keys::Space, keys::Space, keys::Space, keys::Space, keys::Enter}));
    EXPECT_EQ(u.tagged, 5);
}

TEST(ScrollTag, ACharacterJumpsToTheFirstEntryThatBeginsWithIt) {
    struct Case {
        const char* name;
        Key key;
        int bar, first;
    };
    // The pressed character is upper-cased and compared with each entry's first character after
    // its leading blanks, looking from the top. 'c' finds "Catering" at 3. 'B' finds 2 before 6.
    // '9' finds 20, which cannot be the top row of a 20-entry list, so the last page 7 to 20 (20 −
    // 14 + 1) is shown. 'z' becomes 'Z' and misses "zoo tours".
    const std::vector<Case> cases = {
        {"upper-cased, it finds a capital and shows it on top", Char('c'), 3, 3},
        {"the first of several", Char('B'), 2, 2},
        {"an entry that begins with a blank", Char('D'), 4, 4},
        {"near the end the last page is shown", Char('9'), 20, 7},
        {"an entry in lower case cannot be reached", Char('z'), 1, 1},
        {"a character that begins nothing", Char('Q'), 1, 1},
    };
    for (const auto& c : cases) {
        TagFixture f(20);
        // Every other entry begins with a digit, so only the named entries can match the letter
        // cases.
        for (int i = 1; i <= 20; ++i) f.items[i] = std::to_string(100 + i) + " x";
        f.items[2] = "Bakery";
        f.items[3] = "Catering";
        f.items[4] = "  Dog walking";
        f.items[5] = "zoo tours";
        f.items[6] = "Bike repair";
        f.items[20] = "9 to 5 office";
        // Beeps are on here, so zero beeps shows that a character matching nothing is silently
        // ignored.
        f.options.beepOnBadKey = BadKey::Beep;
        auto texts = f.items;  // the list holds them padded while it is open
        EXPECT_FALSE(f.run({c.key})) << c.name;
        // Stays 0 if no row shows the bar.
        int barRow = 0;
        for (int row = TagFixture::kFirstRow; row <= TagFixture::kLastRow; ++row)
            if (f.h.attr(row, TagFixture::kColumn) == TagFixture::kBar) barRow = row;
        // A bar row shows one blank mark cell, then the entry padded to 55 columns, leading blanks
        // included.
        EXPECT_EQ(f.h.text(barRow, TagFixture::kColumn, 56),
                  " " + texts[c.bar] + std::string(55 - texts[c.bar].size(), ' '))
            << c.name;
        EXPECT_EQ(f.h.text(TagFixture::kFirstRow, TagFixture::kColumn + 1, 3), texts[c.first].substr(0, 3)) << c.name;
        EXPECT_EQ(BadKeyBeeps(f.h), 0) << c.name << ": no sound";
    }
}

// Left, Right, Ins, Del and F1 each beep once under the default options, and none moves the bar.
// With beeps off, no tone sounds at all.
TEST(ScrollTag, CursorKeysWithoutAMeaningBeepWhenAsked) {
    TagFixture f(5);
    EXPECT_FALSE(f.run({keys::Left, keys::Right, keys::Ins, keys::Del, keys::F1}));
    EXPECT_EQ(BadKeyBeeps(f.h), 5);
    EXPECT_EQ(f.barEntry(), 1);
    TagFixture g(5);
    g.options.beepOnBadKey = BadKey::Ignored;
    EXPECT_FALSE(g.run({keys::Left, keys::Del}));
    EXPECT_TRUE(g.h.sound->tones.empty());
}

// On return each of the first count entries has its blanks trimmed from both ends, and a longer
// entry is cut to 55 characters.
TEST(ScrollTag, EntriesComeBackWithoutBlanksAtEitherEnd) {
    TagFixture f(4);
    f.items[1] = " leading";
    f.items[2] = "trailing ";
    f.items[3] = "  both  ";
    f.items[4] = std::string(70, 'L');
    ASSERT_TRUE(f.run({keys::Enter}));
    EXPECT_EQ(f.items[1], "leading");
    EXPECT_EQ(f.items[2], "trailing");
    EXPECT_EQ(f.items[3], "both");
    EXPECT_EQ(f.items[4], std::string(55, 'L')) << "cut to the row's width less the mark column";
    EXPECT_EQ(f.items[5], "") << "entries past the count are not touched";
}

// Whether the list closes by Enter or by Esc, after tagging and scrolling, every byte of a
// patterned screen comes back unchanged.
TEST(ScrollTag, RestoresTheScreenExactly) {
    for (Key key : {keys::Enter, keys::Esc}) {
        TagFixture f(30);
        test::FillScreenWithPattern(f.h);
        auto before = f.h.page().bytes;
        ASSERT_TRUE(f.run({keys::Space, keys::End, key}));
        EXPECT_EQ(f.h.page().bytes, before);
    }
}

}  // namespace
}  // namespace velmor
