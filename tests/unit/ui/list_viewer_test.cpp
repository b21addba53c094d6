// The list viewer's scrolling, the entry stages' list window around it, and the progress bar step.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "support/busy_screen.h"
#include "support/headless.h"
#include "ui/list_viewer.h"
#include "ui/list_window.h"
#include "ui/progress.h"

namespace velmor {
namespace {

using test::Headless;

// A plain character key: the character code in the first field and 0 in the second.
Key Char(char c) { return Key{static_cast<uint8_t>(c), 0}; }

// Items "item 1", "item 2", ... numbered from 1, in a list as long as the session's.
std::array<std::string, 201> NumberedItems(int count) {
    // Index 0 is unused; items 1 to count are filled and the rest up to 200 stay empty.
    std::array<std::string, 201> items;
    for (int i = 1; i <= count; ++i) items[i] = "item " + std::to_string(i);
    return items;
}

// The viewer as the entry stages' list window uses it: rows 5 to 19, column 20, 41 wide.
struct ViewerFixture {
    // Rows 5 to 19 give 15 visible rows, columns 20 to 60.
    static constexpr int kTop = 5, kBottom = 19, kLeft = 20, kWidth = 41;
    Headless<Console> h;
    std::array<std::string, 201> items;
    int count;

    explicit ViewerFixture(int itemCount) : items(NumberedItems(itemCount)), count(itemCount) {}
    // The keys are queued before the viewer runs; the tests expect true from run only when Esc is
    // among the keys and false when the keys run out first.
    bool run(const std::vector<Key>& keys) {
        for (Key key : keys) h.press(key);
        return h.run([&] {
            ListViewer(h.app, items, count,
                       {.width = kWidth,
                        .topRow = kTop,
                        .bottomRow = kBottom,
                        .leftColumn = kLeft,
                        .foreground = Colour::Black,
                        .background = Colour::LightGrey});
        });
    }
    std::string row(int r) const { return h.text(kTop + r, kLeft, kWidth); }
    // What row r shows when item `first` is on top.
    std::string expectedRow(int first, int r) const {
        // Row r shows item first + r, or nothing once past the count.
        int i = first + r;
        std::string text = i <= count ? items[i] : "";
        // The resize both pads a short item and cuts a long one to the 41-column width.
        text.resize(kWidth, ' ');
        return text;
    }
};

TEST(ListViewer, ScrollsNeverPastTheLastItem) {
    struct Case {
        const char* name;
        int count;
        std::vector<Key> keys;
        int expectedFirst;
    };
    using namespace keys;
    // With 31 items and 15 rows the last top item is 31 - 15 + 1 = 17: one PgDn moves the top from
    // 1 to 16, a second would reach 31 and stops at 17, and PgUp from 17 gives 2, then stops at 1.
    // With 15 or fewer items the top item can only be 1.
    const std::vector<Case> cases = {
        {"opens at the top", 31, {}, 1},
        {"Down scrolls one", 31, {Down}, 2},
        {"Up at the top stays", 31, {Up}, 1},
        {"PgDn pages", 31, {PgDn}, 16},
        {"a second PgDn stops with the last item at the bottom", 31, {PgDn, PgDn}, 17},
        {"PgUp from the bottom pages back", 31, {PgDn, PgDn, PgUp}, 2},
        {"a second PgUp stops at the top", 31, {PgDn, PgDn, PgUp, PgUp}, 1},
        {"Enter pages like PgDn", 31, {Enter, Enter}, 17},
        {"End shows the last page", 31, {End}, 17},
        {"Down at the end stays", 31, {End, Down}, 17},
        {"Up from the end", 31, {End, Up}, 16},
        {"Home returns to the top", 31, {End, Home}, 1},
        {"other keys do nothing", 31, {Char('x'), Left, Right, Tab, Space, Del, F1}, 1},
        {"exactly one page does not scroll", 15, {Down, PgDn, End, Enter}, 1},
        {"a short list does not scroll", 3, {Down, PgDn, End, Enter, Up}, 1},
        {"an empty list does not scroll", 0, {Down, PgDn, End, Enter}, 1},
    };
    // Each case gets a new viewer, so the keys of one case do not carry into the next.
    for (const auto& c : cases) {
        ViewerFixture f(c.count);
        EXPECT_FALSE(f.run(c.keys)) << c.name << ": only Esc leaves";
        // All 15 rows are compared, so a row drawn from the wrong item or left over from before
        // shows.
        for (int r = 0; r < 15; ++r) EXPECT_EQ(f.row(r), f.expectedRow(c.expectedFirst, r)) << c.name << ", row " << r;
    }
}

TEST(ListViewer, EscReturnsAndLeavesTheListAndTheRowsAsDrawn) {
    ViewerFixture f(20);
    auto itemsBefore = f.items;
    EXPECT_TRUE(f.run({keys::Down, keys::Esc}));
    EXPECT_EQ(f.items, itemsBefore);
    EXPECT_EQ(f.row(0), f.expectedRow(2, 0));
    // The viewer leaves the cursor hidden when it returns.
    EXPECT_FALSE(f.h.cursor().visible);
}

TEST(ListViewer, RowsAreExactlyTheWidthInTheGivenColours) {
    ViewerFixture f(2);
    // A 50-character item is longer than the 41-column row.
    f.items[1] = std::string(50, 'L');
    // Rows 5 and 7 are filled with hashes first, so any cell the viewer does not draw still shows
    // one.
    VideoPrint(f.h.app, std::string(80, '#'), 5, 1, 30);
    VideoPrint(f.h.app, std::string(80, '#'), 7, 1, 30);
    f.run({});
    EXPECT_EQ(f.row(0), std::string(41, 'L')) << "cut to the width";
    // Column 61 is just past 20 + 41 - 1 = 60, and column 19 is just before the row.
    EXPECT_EQ(f.h.text(5, 61, 1), "#") << "nothing past the width";
    EXPECT_EQ(f.h.text(5, 19, 1), "#");
    // With a count of 2 the third row, screen row 7, is drawn blank over the hashes.
    EXPECT_EQ(f.row(2), std::string(41, ' ')) << "a row past the count is blank";
    // Light grey background 7 and black foreground 0 give 7 * 16 + 0 = 112 over all 41 columns.
    for (int column = 20; column <= 60; ++column) EXPECT_EQ(f.h.attr(7, column), 112) << column;
}

TEST(ListViewer, ThreeRowsOfTheFinalResults) {
    Headless<Console> h;
    auto items = NumberedItems(5);
    for (Key key : {keys::PgDn, keys::PgDn}) h.press(key);
    // With 5 items and 3 rows the top item can be at most 3, so the first PgDn (1 + 3 = 4) is
    // already held at 3 and the second changes nothing.
    h.run([&] {
        ListViewer(h.app, items, 5,
                   {.width = 54,
                    .topRow = 11,
                    .bottomRow = 13,
                    .leftColumn = 14,
                    .foreground = Colour::Black,
                    .background = Colour::LightGrey});
    });
    EXPECT_EQ(h.text(11, 14, 6), "item 3");
    EXPECT_EQ(h.text(13, 14, 6), "item 5");
}

// Where each kind of list window draws its title, lines, viewer and key line, as the tests check
// them.
struct WindowCase {
    ListKind kind;
    int left, right;
    std::string title;
    int titleColumn, lineWidth, viewerLeft, viewerWidth;
    std::string keyLine;
};

// The key words shared by every key line: 42 characters, padded in each case to the line width.
const std::string kKeyWords = "\x19\x18 End Home PgDown PgUp= scroll; Esc= exit";

// Title lines run from one column inside the frame, right - left - 1 wide (62 - 18 - 1 = 43, 71 -
// 16 - 1 = 54), and the viewer sits one column further in, two narrower (41, 52); the key line is
// padded to that width (42 + 1 = 43, 6 + 42 + 6 = 54).
std::vector<WindowCase> WindowCases() {
    return {
        {ListKind::Tangibles, 18, 62, "     LIST OF TANGIBLES ALREADY ENTERED:    ", 19, 43, 20, 41, kKeyWords + " "},
        {ListKind::Intangibles, 18, 62, "    LIST OF INTANGIBLES ALREADY ENTERED:   ", 19, 43, 20, 41, kKeyWords + " "},
        {ListKind::Ideas, 16, 71, "            LIST OF IDEAS ALREADY ENTERED:            ", 17, 54, 18, 52,
         "      " + kKeyWords + "      "},
    };
}

TEST(ListWindow, DrawsTitleLinesKeyLineAndTheListInsideTheWindow) {
    for (const auto& c : WindowCases()) {
        Headless<Console> h;
        SaveBuffer buffer(SaveBuffer::kStageWords);
        auto items = NumberedItems(30);
        // The first item is wider than either viewer, to show it is cut.
        items[1] = std::string(60, 'W');
        // No Esc is queued, so the window is still open when the keys run out and the screen can
        // be read.
        EXPECT_FALSE(h.run([&] { ListWindow(h.app, buffer, c.kind, items, 30); }));
        const char* name = c.title.c_str();
        EXPECT_EQ(h.ch(2, c.left), 201) << name;
        EXPECT_EQ(h.ch(22, c.right), 188) << name;
        EXPECT_EQ(h.attr(12, c.left), 112) << name;
        // The shadow reaches row 23, column right + 2.
        EXPECT_EQ(h.attr(23, c.right + 2), 8) << name << ": the window casts a shadow";
        EXPECT_EQ(h.text(3, c.titleColumn, c.lineWidth), c.title) << name;
        // The title line is in attribute 7 at both ends, unlike the frame's 112.
        EXPECT_EQ(h.attr(3, c.titleColumn), 7) << name;
        EXPECT_EQ(h.attr(3, c.titleColumn + c.lineWidth - 1), 7) << name;
        // Rows 4 and 20 are full-width lines in the window colour.
        for (int row : {4, 20}) {
            EXPECT_EQ(h.text(row, c.titleColumn, c.lineWidth), std::string(c.lineWidth, static_cast<char>(196)))
                << name;
            EXPECT_EQ(h.attr(row, c.titleColumn), 112) << name;
        }
        EXPECT_EQ(h.text(21, c.titleColumn, c.lineWidth), c.keyLine) << name;
        EXPECT_EQ(h.attr(21, c.titleColumn + 3), 7) << name;
        EXPECT_EQ(h.text(5, c.viewerLeft, c.viewerWidth), std::string(c.viewerWidth, 'W')) << name;
        // The cell right after the viewer is blank and not part of the cut item: for the first two
        // kinds that is column 61, still inside the frame at 62.
        EXPECT_EQ(h.ch(5, c.viewerLeft + c.viewerWidth), ' ') << name << ": a long item is cut to the width";
        EXPECT_EQ(h.text(6, c.viewerLeft, c.viewerWidth), "item 2" + std::string(c.viewerWidth - 6, ' ')) << name;
        // Rows 5 to 19 hold items 1 to 15.
        EXPECT_EQ(h.text(19, c.viewerLeft, 7), "item 15") << name;
        EXPECT_EQ(h.attr(5, c.viewerLeft), 112) << name;
        // Row 5 of both frame columns still shows the frame, so the viewer writes only between
        // them.
        EXPECT_EQ(h.ch(5, c.left), 186) << name << ": the viewer stays inside the frame";
        EXPECT_EQ(h.ch(5, c.right), 186) << name;
    }
}

TEST(ListWindow, EscClosesTheWindowAndRestoresTheScreen) {
    for (const auto& c : WindowCases()) {
        Headless<Console> h;
        test::FillScreenWithPattern(h);
        SaveBuffer buffer(SaveBuffer::kStageWords);
        // The stage's box goes into the same buffer first, so the list window must stack its save
        // on it and remove only its own.
        OpenWindow(h.app, Box{12, 18, 22, 62}, 30, Frame::Double, Shadow::Cast,
                   buffer);  // the stage's own entry box stays open
        auto before = h.page().bytes;
        // The buffer's first word holds the bytes in use; after the list window closes it must
        // match again.
        auto used = buffer.words[0];
        auto items = NumberedItems(3);
        h.press(keys::End).press(keys::Esc);
        EXPECT_TRUE(h.run([&] { ListWindow(h.app, buffer, c.kind, items, 3); }));
        EXPECT_EQ(h.page().bytes, before) << c.title;
        EXPECT_EQ(buffer.words[0], used) << c.title;
    }
}

// With no items every viewer row, 52 columns from 18, is drawn blank, and PgDn changes nothing.
TEST(ListWindow, AnEmptyListShowsBlankRows) {
    Headless<Console> h;
    SaveBuffer buffer(SaveBuffer::kStageWords);
    auto items = NumberedItems(0);
    h.press(keys::PgDn);
    EXPECT_FALSE(h.run([&] { ListWindow(h.app, buffer, ListKind::Ideas, items, 0); }));
    for (int row = 5; row <= 19; ++row) EXPECT_EQ(h.text(row, 18, 52), std::string(52, ' ')) << row;
}

TEST(ProgressFill, FillsCellsWhiteOnRedAndPausesThreeTicks) {
    Headless<Console> h;
    // SetColor(14, 1) gives 1 * 16 + 14 = 30, the attribute checked at the end.
    h.app.SetColor(14, 1);
    h.app.MoveCursor(3, 3, false);
    // A 27-cell bar from column 44 in attribute 79, so the filled part can be told from the rest.
    VideoPrint(h.app, std::string(27, static_cast<char>(176)), 6, 44, 79);
    // Eight cells from column 47 are filled: columns 47 to 54, leaving 3 cells before and 16
    // after.
    ProgressFill(h.app, 6, 47, 8);
    EXPECT_EQ(h.text(6, 44, 27), std::string(3, static_cast<char>(176)) + std::string(8, static_cast<char>(219)) +
                                     std::string(16, static_cast<char>(176)));
    EXPECT_EQ(h.attr(6, 47), 79);
    EXPECT_EQ(h.attr(6, 54), 79);
    EXPECT_NEAR(h.ticks(), 3, 0.01);
    // The fill writes cells directly and leaves the cursor and the current colour as set before
    // it.
    EXPECT_EQ(h.cursor(), (Cursor{3, 3, false})) << "the console is left alone";
    EXPECT_EQ(h.app.attribute(), 30);
}

TEST(ProgressFill, AKeyCutsThePauseShort) {
    Headless<Console> h;
    // A key arriving after 1 tick ends the 3-tick pause early.
    h.pressAfterTicks(keys::Esc, 1);
    ProgressFill(h.app, 6, 44, 3);
    EXPECT_NEAR(h.ticks(), 1, 0.01);
    // The pause does not take the key from the queue.
    EXPECT_EQ(h.app.PollKey(), keys::Esc) << "the key stays for the caller";
}

}  // namespace
}  // namespace velmor
