// The screen primitives: direct output, boxes and their shadows, save-buffer windows, pauses.
#include <gtest/gtest.h>

#include "platform/numbers.h"
#include "support/headless.h"
#include "support/screen_picture.h"
#include "ui/screen.h"

namespace velmor {
namespace {

using test::AttributeLegend;
using test::Headless;
using test::ScreenPicture;

// The boxes' colours: yellow on blue, white on red, the shadow, and the blank page's grey on black.
const AttributeLegend kBoxLegend{{'b', 30}, {'r', 79}, {'s', kShadowAttribute}, {'.', 7}};

TEST(Numbers, RoundsHalvesToTheEvenNeighbour) {
    struct Case {
        double value;
        int expected;
    };
    for (auto [value, expected] :
         {Case{38.5, 38}, {39.5, 40}, {38.0, 38}, {38.4, 38}, {38.6, 39}, {-0.5, 0}, {-1.5, -2}, {0.5, 0}, {1.5, 2}})
        EXPECT_EQ(RoundHalfEven(value), expected) << value;
    // PrintedNumber puts a space on each side; RightAligned3 pads on the left to three characters
    // and leaves 200 as it is.
    EXPECT_EQ(PrintedNumber(3), " 3 ");
    EXPECT_EQ(RightAligned3(7), "  7");
    EXPECT_EQ(RightAligned3(200), "200");
}

TEST(VideoPrint, WritesCellsWithoutTouchingTheCursorAndRunsOnToTheNextRow) {
    Headless<Console> h;
    h.app.MoveCursor(10, 5);
    // Five characters from row 1, column 78 fill columns 78 to 80 and run on to row 2, columns 1
    // and 2.
    VideoPrint(h.app, "ABCDE", 1, 78, 30);
    EXPECT_EQ(h.text(1, 78, 3), "ABC");
    EXPECT_EQ(h.text(2, 1, 2), "DE");
    EXPECT_EQ(h.attr(2, 2), 30);
    // Column 3 of row 2 is not written.
    EXPECT_EQ(h.ch(2, 3), ' ');
    // PrintText writes at the cursor, which is still at row 10, column 5 after VideoPrint.
    h.app.PrintText("x");
    EXPECT_EQ(h.text(10, 5, 1), "x");
    auto before = h.page().bytes;
    // An empty string writes nothing.
    VideoPrint(h.app, "", 3, 3, 79);
    EXPECT_EQ(h.page().bytes, before);
}

TEST(DrawBox, BlockFrameOfTheMainScreens) {
    Headless<Console> h;
    DrawBox(h.app, Box{1, 1, 25, 80}, 20, Frame::Block, Shadow::None);
    EXPECT_EQ(ScreenPicture(h.page(), {}), R"(
█▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀█
█                                                                              █
█                                                                              █
█                                                                              █
█                                                                              █
█                                                                              █
█                                                                              █
█                                                                              █
█                                                                              █
█                                                                              █
█                                                                              █
█                                                                              █
█                                                                              █
█                                                                              █
█                                                                              █
█                                                                              █
█                                                                              █
█                                                                              █
█                                                                              █
█                                                                              █
█                                                                              █
█                                                                              █
█                                                                              █
█                                                                              █
█▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄█
)");
    // The block frame and the blank inside all take attribute 20, every one of the 2000 cells.
    for (int row = 1; row <= kRows; ++row)
        for (int column = 1; column <= kColumns; ++column) ASSERT_EQ(h.attr(row, column), 20) << row << "," << column;
}

TEST(DrawBox, FrameStylesAndUnknownStylesDrawBlank) {
    struct Case {
        Frame style;
        std::string picture;
    };
    // Each picture shows the box's characters on the left and, after two spaces, the attribute of
    // each cell by its legend letter; the box is 4 rows by 11 columns.
    const Case cases[] = {
        {Frame::Double, R"(
╔═════════╗  bbbbbbbbbbb
║         ║  bbbbbbbbbbb
║         ║  bbbbbbbbbbb
╚═════════╝  bbbbbbbbbbb
)"},
        {Frame::Single, R"(
┌─────────┐  bbbbbbbbbbb
│         │  bbbbbbbbbbb
│         │  bbbbbbbbbbb
└─────────┘  bbbbbbbbbbb
)"},
        {Frame::DoubleHorizontal, R"(
╒═════════╕  bbbbbbbbbbb
│         │  bbbbbbbbbbb
│         │  bbbbbbbbbbb
╘═════════╛  bbbbbbbbbbb
)"},
        {Frame::DoubleVertical, R"(
╓─────────╖  bbbbbbbbbbb
║         ║  bbbbbbbbbbb
║         ║  bbbbbbbbbbb
╙─────────╜  bbbbbbbbbbb
)"},
        {Frame::Blank, R"(
             bbbbbbbbbbb
             bbbbbbbbbbb
             bbbbbbbbbbb
             bbbbbbbbbbb
)"},
        {static_cast<Frame>(7), R"(
             bbbbbbbbbbb
             bbbbbbbbbbb
             bbbbbbbbbbb
             bbbbbbbbbbb
)"},
    };
    // Each style is drawn on a new blank page, so no earlier frame shows through.
    for (const auto& c : cases) {
        Headless<Console> h;
        DrawBox(h.app, Box{5, 10, 8, 20}, 30, c.style, Shadow::None);
        EXPECT_EQ(ScreenPicture(h.page(), {.top = 5, .left = 10, .bottom = 8, .right = 20}, kBoxLegend), c.picture)
            << static_cast<int>(c.style);
    }
}

TEST(DrawBox, ShadowFallsOneRowDownAndTwoColumnsRight) {
    Headless<Console> h;
    // Row 9, where the bottom shadow falls, is filled with x in attribute 30 first.
    VideoPrint(h.app, std::string(80, 'x'), 9, 1, 30);
    // The box spans rows 5 to 8 and columns 10 to 20, so the shadow covers columns 21 and 22 from
    // row 6 to 9 and row 9 from column 12 to 22.
    DrawBox(h.app, Box{5, 10, 8, 20}, 79, Frame::Double, Shadow::Cast);
    // The shadow keeps the characters under it.
    EXPECT_EQ(ScreenPicture(h.page(), {.top = 4, .left = 9, .bottom = 10, .right = 24}, kBoxLegend), R"(
                  ................
 ╔═════════╗      .rrrrrrrrrrr....
 ║         ║      .rrrrrrrrrrrss..
 ║         ║      .rrrrrrrrrrrss..
 ╚═════════╝      .rrrrrrrrrrrss..
xxxxxxxxxxxxxxxx  bbbsssssssssssbb
                  ................
)");
}

// A box of two rows has no side lines or inside, and row 7 below is untouched.
TEST(DrawBox, HeightTwoDrawsOnlyTopAndBottomLines) {
    Headless<Console> h;
    DrawBox(h.app, Box{5, 10, 6, 20}, 30, Frame::Double, Shadow::None);
    EXPECT_EQ(ScreenPicture(h.page(), {.top = 5, .left = 10, .bottom = 7, .right = 20}, kBoxLegend), R"(
╔═════════╗  bbbbbbbbbbb
╚═════════╝  bbbbbbbbbbb
             ...........
)");
}

TEST(Windows, NestedWindowsRestoreTheScreenExactlyAndKeepTheBufferLayout) {
    Headless<Console> h;
    // Each row has its own letter and an attribute equal to its row number, so a cell restored to
    // the wrong row shows.
    for (int row = 1; row <= 25; ++row)
        VideoPrint(h.app, std::string(80, static_cast<char>('a' + row % 26)), row, 1, row);
    auto before = h.page().bytes;
    SaveBuffer buffer(SaveBuffer::kStageWords);
    OpenWindow(h.app, Box{5, 10, 8, 20}, 79, Frame::Double, Shadow::Cast, buffer);
    // 5 rows x 13 columns (shadow included), 2 bytes a cell, 4 trailer bytes.
    EXPECT_EQ(buffer.words[0], 5 * 13 * 2 + 4);
    // Saved cells start at word 1, one word a cell, the character in the low byte and the
    // attribute in the high byte; the first is row 5, column 10.
    EXPECT_EQ(buffer.words[1], ('a' + 5) | (5 << 8));
    // After the 65 cell words come the corners, each as (row - 1) * 256 + (column - 1): the top
    // left of the box, then the bottom right of the shadow at row 9, column 22.
    EXPECT_EQ(buffer.words[1 + 65], (5 - 1) * 256 + (10 - 1));
    EXPECT_EQ(buffer.words[2 + 65], (9 - 1) * 256 + (22 - 1));
    OpenWindow(h.app, Box{2, 2, 4, 30}, 30, Frame::Single, Shadow::None, buffer);
    // The second window adds 3 * 29 * 2 + 4 = 178 bytes on top of the first's 134.
    EXPECT_EQ(buffer.words[0], 5 * 13 * 2 + 4 + 3 * 29 * 2 + 4) << "no shadow: exactly the box's cells";
    EXPECT_NE(h.page().bytes, before);
    CloseWindow(h.app, buffer);
    // The two closes remove the windows newest first.
    CloseWindow(h.app, buffer);
    EXPECT_EQ(h.page().bytes, before);
    EXPECT_EQ(buffer.words[0], 0);
    // A close with nothing saved changes nothing.
    CloseWindow(h.app, buffer);
    EXPECT_EQ(h.page().bytes, before);
}

TEST(WaitTicks, EndsAfterItsTicksOrAtAKeyThatStaysWaiting) {
    Headless<Console> h;
    WaitTicks(h.app, 18);
    // 18 ticks at 18.2 ticks a second is about 0.99 seconds.
    EXPECT_NEAR(h.seconds(), 18 / 18.2, 0.06);

    Headless<Console> k;
    // A key after 5 ticks ends the wait early and is left for the caller.
    k.pressAfterTicks(keys::Enter, 5);
    WaitTicks(k.app, 18);
    EXPECT_NEAR(k.ticks(), 5, 0.01);
    EXPECT_EQ(k.app.PollKey(), keys::Enter);
}

TEST(WaitTicks, DiscardsKeysTypedBeforeAndZeroWaitsOnlyForAKey) {
    Headless<Console> h;
    h.pressAfterTicks(keys::Esc, 0);
    // Checking the keyboard here makes Esc a key already typed when the wait starts, so the wait
    // must throw it away.
    h.app.machine.keyWaiting();  // the key is typed ahead
    h.pressAfterTicks(Key{'a', 0}, 1000);
    // A wait of zero ticks runs until a key arrives, here the 'a' after 1000 ticks.
    WaitTicks(h.app, 0);
    EXPECT_NEAR(h.ticks(), 1000, 0.01);
    EXPECT_EQ(h.app.PollKey(), (Key{'a', 0}));
    EXPECT_EQ(h.app.PollKey(), std::nullopt);
}

TEST(ScreenHelpers, WipeScreenBlanksEveryCellAndHidesTheCursorAtTheTop) {
    Headless<Console> h;
    // 2000 hashes from row 1, column 1 cover the whole screen.
    VideoPrint(h.app, std::string(2000, '#'), 1, 1, 79);
    h.app.SetColor(14, 1);
    h.app.MoveCursor(10, 10, true);
    WipeScreen(h.app);
    for (int row = 1; row <= 25; ++row)
        for (int column = 1; column <= 80; ++column) {
            ASSERT_EQ(h.ch(row, column), ' ');
            // The screen is blanked in the current colour, 1 * 16 + 14 = 30.
            ASSERT_EQ(h.attr(row, column), 30);
        }
    EXPECT_EQ(h.cursor(), (Cursor{1, 1, false}));
}

TEST(ScreenHelpers, MarkersAndFlush) {
    Headless<Console> h;
    DrawRightMarker(h.app);
    const test::ScreenRegion marker{.top = 1, .left = 72, .bottom = 6, .right = 80};
    const AttributeLegend legend{{'g', 46}, {'s', kShadowAttribute}, {'.', 7}};
    // The marker is drawn at rows 2 to 4, columns 74 to 76, in attribute 46, with a shadow two
    // columns to the right and one row below.
    EXPECT_EQ(ScreenPicture(h.page(), marker, legend), R"(
           .........
  ╒═╕      ..ggg....
  │>│      ..gggss..
  ╘═╛      ..gggss..
           ....sss..
           .........
)");
    // The left marker is drawn in the same place and replaces the right one.
    DrawLeftMarker(h.app);
    EXPECT_EQ(ScreenPicture(h.page(), marker, legend), R"(
           .........
  ╒═╕      ..ggg....
  │<│      ..gggss..
  ╘═╛      ..gggss..
           ....sss..
           .........
)");
    // Both keys arrive at tick 0; flushing takes both, so none is left queued or in the script.
    h.pressAfterTicks(Key{'a', 0}, 0).pressAfterTicks(Key{'b', 0}, 0);
    FlushKeyboard(h.app);
    EXPECT_EQ(h.app.PollKey(), std::nullopt);
    EXPECT_EQ(h.script.keysLeft(), 0u);
}

TEST(Speaker, ForegroundToneReturnsWhenItStartsAndBackgroundQueues) {
    Headless<Console> h;
    BadKeyBeep(h.app);
    ASSERT_EQ(h.sound->tones.size(), 2u);
    EXPECT_EQ(h.sound->tones[0].frequency, 700);
    EXPECT_EQ(h.sound->tones[1].frequency, 880);
    // The second tone starts where the first ends, and BadKeyBeep returns when that last tone
    // starts, not when it ends.
    EXPECT_EQ(h.sound->tones[1].startMicros, h.sound->tones[0].endMicros);
    EXPECT_EQ(h.app.machine.nowMicros(), h.sound->tones[1].startMicros);
    // Its length is 0.3 ticks: 0.3e6 / 18.2, about 16484 microseconds.
    EXPECT_NEAR(static_cast<double>(h.sound->tones[1].endMicros - h.sound->tones[1].startMicros), 0.3e6 / 18.2, 1);

    Headless<Console> b;
    b.app.machine.speaker().setBackground(true);
    // Forty notes of 100000 microseconds each are queued in the background.
    for (int i = 0; i < 40; ++i) b.app.machine.speaker().tone(440, 100000);
    EXPECT_EQ(b.sound->tones.size(), 40u);
    // The queue holds 32 waiting notes: the caller waited until the 8th had started.
    EXPECT_GT(b.app.machine.nowMicros(), 0);
    EXPECT_LT(b.app.machine.nowMicros(), b.sound->tones.back().startMicros);
}

}  // namespace
}  // namespace velmor
