// The help's window layer: frame, shadow, and every cell and the cursor put back.
#include <gtest/gtest.h>

#include "support/headless.h"
#include "ui/help_window.h"

namespace velmor {
namespace {

using test::Headless;

// Every cell gets its own character and attribute, so that a wrong restore shows.
void FillWithPattern(Console& con) {
    // Letters repeat every 26 cells and attributes every 251, and since 26 and 251 share no factor
    // the pair repeats only every 6526 cells, so a cell written back from the wrong place almost
    // always differs.
    for (int n = 0; n < kCells; ++n) {
        // Each cell takes two bytes: the character at 2n and its attribute at 2n + 1.
        con.machine.page.bytes[2 * n] = static_cast<uint8_t>('A' + n % 26);
        con.machine.page.bytes[2 * n + 1] = static_cast<uint8_t>(n % 251);
    }
}

// Each test starts from the patterned page with a visible cursor at row 12, column 40, so a close
// has a known screen and cursor to restore.
class HelpWindow : public ::testing::Test {
protected:
    Headless<Console> h;
    HelpWindowLayer layer;
    void SetUp() override {
        FillWithPattern(h.app);
        h.app.MoveCursor(12, 40, true);
    }
};

TEST_F(HelpWindow, DrawsASingleFrameBlankedInTheWindowColours) {
    int handle = 0;
    // The box runs top, left, bottom, right; foreground 0 on background 7 gives the attribute 7 *
    // 16 + 0 = 0x70 that is checked below.
    WindowOpen(h.app, layer, handle, Box{3, 14, 23, 66}, 0, 7);
    // Handles count up from 1 as windows are opened; the second open in a later test gets 2.
    EXPECT_EQ(handle, 1);
    EXPECT_EQ(h.ch(3, 14), 218);
    EXPECT_EQ(h.ch(3, 66), 191);
    EXPECT_EQ(h.ch(23, 14), 192);
    EXPECT_EQ(h.ch(23, 66), 217);
    // The top and bottom edges fill columns 15 to 65 between the corners: 66 - 14 - 1 = 51 cells.
    EXPECT_EQ(h.text(3, 15, 51), std::string(51, '\xC4'));
    EXPECT_EQ(h.text(23, 15, 51), std::string(51, '\xC4'));
    for (int row = 4; row <= 22; ++row) {
        EXPECT_EQ(h.ch(row, 14), 179) << row;
        EXPECT_EQ(h.ch(row, 66), 179) << row;
        EXPECT_EQ(h.text(row, 15, 51), std::string(51, ' ')) << row;
    }
    // The frame as well as the blank inside takes the window attribute, over all 21 rows and 53
    // columns.
    for (int row = 3; row <= 23; ++row)
        for (int column = 14; column <= 66; ++column) ASSERT_EQ(h.attr(row, column), 0x70) << row << "," << column;
    // Outside the window nothing changed, and with no shadow the cells beside it neither.
    EXPECT_EQ(h.ch(24, 16), 'A' + TextPage::cellIndex(24, 16) % 26);
    EXPECT_EQ(h.attr(10, 67), TextPage::cellIndex(10, 67) % 251);
    // With no shadow the saved record is exactly the box: 21 rows (3 to 23) by 53 columns (14 to
    // 66).
    EXPECT_EQ(layer.records.back().cells.size(), 21u * 53u);
}

TEST_F(HelpWindow, ShadowDarkensTwoColumnsAndOneRowKeepingTheirCharacters) {
    layer.WindowShadow = 1;
    int handle = 0;
    WindowOpen(h.app, layer, handle, Box{5, 27, 18, 50}, 0, 7);
    // The side shadow covers columns right + 1 and right + 2 (51, 52) from top + 1 to bottom + 1
    // (rows 6 to 19).
    for (int row = 6; row <= 19; ++row)
        for (int column : {51, 52}) {
            EXPECT_EQ(h.attr(row, column), 8) << row << "," << column;
            EXPECT_EQ(h.ch(row, column), 'A' + TextPage::cellIndex(row, column) % 26);
        }
    // The bottom shadow row 19 runs from left + 2 to right + 2, columns 29 to 52.
    for (int column = 29; column <= 52; ++column) EXPECT_EQ(h.attr(19, column), 8) << column;
    // Row 5 beside the window and the first two columns under it stay lit.
    EXPECT_NE(h.attr(5, 51), 8);
    EXPECT_NE(h.attr(19, 28), 8);
    // With the shadow the record grows to rows 5 to 19 (15) by columns 27 to 52 (26), 390 cells.
    EXPECT_EQ(layer.records.back().cells.size(), 15u * 26u);
}

TEST_F(HelpWindow, MonochromeShadowUsesItsOwnAttribute) {
    layer.WindowShadow = 1;
    layer.shadowAttribute = 7;
    int handle = 0;
    WindowOpen(h.app, layer, handle, Box{5, 27, 18, 50}, 0, 7);
    EXPECT_EQ(h.attr(10, 51), 7);
}

TEST_F(HelpWindow, ClosingPutsBackEveryCellAndTheCursor) {
    // Both passes share one fixture; because the first close restores everything, the second pass
    // starts from the same screen.
    for (int shadow : {0, 1}) {
        layer.WindowShadow = shadow;
        TextPage before = h.page();
        Cursor cursorBefore = h.cursor();
        int handle = 0;
        WindowOpen(h.app, layer, handle, Box{3, 14, 23, 66}, 0, 7);
        // The cursor is moved after opening, so the check shows that the close restores the cursor
        // saved at open time, not the current one.
        h.app.MoveCursor(4, 20, false);
        WindowClose(h.app, layer, handle);
        EXPECT_EQ(h.page().bytes, before.bytes) << "shadow " << shadow;
        EXPECT_EQ(h.cursor(), cursorBefore) << "shadow " << shadow;
        // Each open adds one record and each close removes one, so the list is empty again after
        // every pass.
        EXPECT_TRUE(layer.records.empty());
    }
}

TEST_F(HelpWindow, ClosingWithAnOlderHandleStillClosesTheNewestWindow) {
    TextPage before = h.page();
    int first = 0, second = 0;
    WindowOpen(h.app, layer, first, Box{3, 14, 23, 66}, 0, 7);
    TextPage underSecond = h.page();
    // The second window uses the reversed colours, so its cells differ from the first window's.
    WindowOpen(h.app, layer, second, Box{5, 27, 18, 50}, 7, 0);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
    // The handle passed is ignored for choosing: the newest window, the second, is the one
    // removed.
    WindowClose(h.app, layer, first);
    EXPECT_EQ(h.page().bytes, underSecond.bytes);
    WindowClose(h.app, layer, first);
    EXPECT_EQ(h.page().bytes, before.bytes);
    WindowClose(h.app, layer, first);  // nothing left open: nothing happens
    EXPECT_EQ(h.page().bytes, before.bytes);
}

// The box ends on row 25, column 80, so the shadow would fall on row 26 and columns 81 to 82, all
// off the 25 by 80 screen.
TEST_F(HelpWindow, AWindowReachingPastTheScreenTouchesOnlyTheScreen) {
    layer.WindowShadow = 1;
    TextPage before = h.page();
    int handle = 0;
    WindowOpen(h.app, layer, handle, Box{20, 70, 25, 80}, 0, 7);
    EXPECT_EQ(h.ch(25, 80), 217);
    WindowClose(h.app, layer, handle);
    // An exact restore shows that the off-screen parts were neither drawn onto nor restored into
    // other cells.
    EXPECT_EQ(h.page().bytes, before.bytes);
}

TEST_F(HelpWindow, ScrollingMovesRowsAndBlanksTheUncoveredOne) {
    std::string rowSix = h.text(6, 10, 5), rowSeven = h.text(7, 10, 5);
    std::string outside = h.text(6, 9, 1) + h.text(6, 15, 1);
    // A count of 1 moves rows 6 and 7 up one and blanks the freed bottom row in 0x70.
    ScrollArea(h.app, Box{5, 10, 7, 14}, 1, 0x70);
    EXPECT_EQ(h.text(5, 10, 5), rowSix);
    EXPECT_EQ(h.text(6, 10, 5), rowSeven);
    EXPECT_EQ(h.text(7, 10, 5), "     ");
    EXPECT_EQ(h.attr(7, 12), 0x70);
    // Columns 9 and 15, just outside the area, keep their characters.
    EXPECT_EQ(h.text(6, 9, 1) + h.text(6, 15, 1), outside);
    // A count of -1 moves the rows down again: rows 5 and 6 move to 6 and 7, and row 5 is blanked.
    ScrollArea(h.app, Box{5, 10, 7, 14}, -1, 0x07);
    EXPECT_EQ(h.text(5, 10, 5), "     ");
    EXPECT_EQ(h.text(6, 10, 5), rowSix);
    EXPECT_EQ(h.text(7, 10, 5), rowSeven);
}

}  // namespace
}  // namespace velmor
