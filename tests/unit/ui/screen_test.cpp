// The screen primitives: direct output, boxes and their shadows, save-buffer windows, pauses.
#include <gtest/gtest.h>

#include "platform/numbers.h"
#include "support/headless.h"
#include "ui/screen.h"

namespace velmor {
namespace {

using test::Headless;

TEST(Numbers, RoundsHalvesToTheEvenNeighbour) {
    struct Case {
        double value;
        int expected;
    };
    for (auto [value, expected] :
         {Case{38.5, 38}, {39.5, 40}, {38.0, 38}, {38.4, 38}, {38.6, 39}, {-0.5, 0}, {-1.5, -2}, {0.5, 0}, {1.5, 2}})
        EXPECT_EQ(RoundHalfEven(value), expected) << value;
    EXPECT_EQ(PrintedNumber(3), " 3 ");
    EXPECT_EQ(RightAligned3(7), "  7");
    EXPECT_EQ(RightAligned3(200), "200");
}

TEST(VideoPrint, WritesCellsWithoutTouchingTheCursorAndRunsOnToTheNextRow) {
    Headless<Console> h;
    h.app.MoveCursor(10, 5);
    VideoPrint(h.app, "ABCDE", 1, 78, 30);
    EXPECT_EQ(h.text(1, 78, 3), "ABC");
    EXPECT_EQ(h.text(2, 1, 2), "DE");
    EXPECT_EQ(h.attr(2, 2), 30);
    EXPECT_EQ(h.ch(2, 3), ' ');
    h.app.PrintText("x");
    EXPECT_EQ(h.text(10, 5, 1), "x");
    auto before = h.page().bytes;
    VideoPrint(h.app, "", 3, 3, 79);
    EXPECT_EQ(h.page().bytes, before);
}

TEST(DrawBox, BlockFrameOfTheMainScreens) {
    Headless<Console> h;
    DrawBox(h.app, Box{1, 1, 25, 80}, 20, Frame::Block, Shadow::None);
    EXPECT_EQ(h.ch(1, 1), 219);
    EXPECT_EQ(h.ch(1, 40), 223);
    EXPECT_EQ(h.ch(1, 80), 219);
    EXPECT_EQ(h.ch(12, 1), 219);
    EXPECT_EQ(h.ch(12, 80), 219);
    EXPECT_EQ(h.ch(12, 40), ' ');
    EXPECT_EQ(h.ch(25, 1), 219);
    EXPECT_EQ(h.ch(25, 40), 220);
    EXPECT_EQ(h.ch(25, 80), 219);
    for (int row : {1, 12, 25})
        for (int column : {1, 40, 80}) EXPECT_EQ(h.attr(row, column), 20);
}

TEST(DrawBox, FrameStylesAndUnknownStylesDrawBlank) {
    struct Case {
        Frame style;
        uint8_t horizontal, vertical, topLeft, topRight, bottomRight, bottomLeft;
    };
    for (auto c : {Case{Frame::Double, 205, 186, 201, 187, 188, 200},
                   {Frame::Single, 196, 179, 218, 191, 217, 192},
                   {Frame::DoubleHorizontal, 205, 179, 213, 184, 190, 212},
                   {Frame::DoubleVertical, 196, 186, 214, 183, 189, 211},
                   {Frame::Blank, 32, 32, 32, 32, 32, 32},
                   {static_cast<Frame>(7), 32, 32, 32, 32, 32, 32}}) {
        Headless<Console> h;
        DrawBox(h.app, Box{5, 10, 8, 20}, 30, c.style, Shadow::None);
        EXPECT_EQ(h.ch(5, 15), c.horizontal) << static_cast<int>(c.style);
        EXPECT_EQ(h.ch(6, 10), c.vertical) << static_cast<int>(c.style);
        EXPECT_EQ(h.ch(5, 10), c.topLeft) << static_cast<int>(c.style);
        EXPECT_EQ(h.ch(5, 20), c.topRight) << static_cast<int>(c.style);
        EXPECT_EQ(h.ch(8, 20), c.bottomRight) << static_cast<int>(c.style);
        EXPECT_EQ(h.ch(8, 10), c.bottomLeft) << static_cast<int>(c.style);
        EXPECT_EQ(h.ch(8, 15), c.horizontal) << static_cast<int>(c.style);
    }
}

TEST(DrawBox, ShadowFallsOneRowDownAndTwoColumnsRight) {
    Headless<Console> h;
    VideoPrint(h.app, std::string(80, 'x'), 9, 1, 30);
    DrawBox(h.app, Box{5, 10, 8, 20}, 79, Frame::Double, Shadow::Cast);
    for (int row = 6; row <= 8; ++row) {
        EXPECT_EQ(h.attr(row, 21), 8) << row;
        EXPECT_EQ(h.attr(row, 22), 8) << row;
        EXPECT_EQ(h.attr(row, 23), 7) << row;
    }
    EXPECT_EQ(h.attr(5, 21), 7);
    EXPECT_EQ(h.attr(9, 11), 30);
    for (int column = 12; column <= 22; ++column) EXPECT_EQ(h.attr(9, column), 8) << column;
    EXPECT_EQ(h.ch(9, 15), 'x') << "the shadow keeps the characters under it";
}

TEST(DrawBox, HeightTwoDrawsOnlyTopAndBottomLines) {
    Headless<Console> h;
    DrawBox(h.app, Box{5, 10, 6, 20}, 30, Frame::Double, Shadow::None);
    EXPECT_EQ(h.ch(5, 10), 201);
    EXPECT_EQ(h.ch(6, 10), 200);
    EXPECT_EQ(h.ch(6, 15), 205);
    EXPECT_EQ(h.ch(7, 10), ' ');
    EXPECT_EQ(h.attr(7, 10), 7);
}

TEST(Windows, NestedWindowsRestoreTheScreenExactlyAndKeepTheBufferLayout) {
    Headless<Console> h;
    for (int row = 1; row <= 25; ++row)
        VideoPrint(h.app, std::string(80, static_cast<char>('a' + row % 26)), row, 1, row);
    auto before = h.page().bytes;
    SaveBuffer buffer(SaveBuffer::kStageWords);
    OpenWindow(h.app, Box{5, 10, 8, 20}, 79, Frame::Double, Shadow::Cast, buffer);
    // 5 rows x 13 columns (shadow included), 2 bytes a cell, 4 trailer bytes.
    EXPECT_EQ(buffer.words[0], 5 * 13 * 2 + 4);
    EXPECT_EQ(buffer.words[1], ('a' + 5) | (5 << 8));
    EXPECT_EQ(buffer.words[1 + 65], (5 - 1) * 256 + (10 - 1));
    EXPECT_EQ(buffer.words[2 + 65], (9 - 1) * 256 + (22 - 1));
    OpenWindow(h.app, Box{2, 2, 4, 30}, 30, Frame::Single, Shadow::None, buffer);
    EXPECT_EQ(buffer.words[0], 5 * 13 * 2 + 4 + 3 * 29 * 2 + 4) << "no shadow: exactly the box's cells";
    EXPECT_NE(h.page().bytes, before);
    CloseWindow(h.app, buffer);
    CloseWindow(h.app, buffer);
    EXPECT_EQ(h.page().bytes, before);
    EXPECT_EQ(buffer.words[0], 0);
    CloseWindow(h.app, buffer);
    EXPECT_EQ(h.page().bytes, before);
}

TEST(WaitTicks, EndsAfterItsTicksOrAtAKeyThatStaysWaiting) {
    Headless<Console> h;
    WaitTicks(h.app, 18);
    EXPECT_NEAR(h.seconds(), 18 / 18.2, 0.06);

    Headless<Console> k;
    k.pressAfterTicks(keys::Enter, 5);
    WaitTicks(k.app, 18);
    EXPECT_NEAR(k.ticks(), 5, 0.01);
    EXPECT_EQ(k.app.PollKey(), keys::Enter);
}

TEST(WaitTicks, DiscardsKeysTypedBeforeAndZeroWaitsOnlyForAKey) {
    Headless<Console> h;
    h.pressAfterTicks(keys::Esc, 0);
    h.app.machine.keyWaiting();  // the key is typed ahead
    h.pressAfterTicks(Key{'a', 0}, 1000);
    WaitTicks(h.app, 0);
    EXPECT_NEAR(h.ticks(), 1000, 0.01);
    EXPECT_EQ(h.app.PollKey(), (Key{'a', 0}));
    EXPECT_EQ(h.app.PollKey(), std::nullopt);
}

TEST(ScreenHelpers, WipeScreenBlanksEveryCellAndHidesTheCursorAtTheTop) {
    Headless<Console> h;
    VideoPrint(h.app, std::string(2000, '#'), 1, 1, 79);
    h.app.SetColor(14, 1);
    h.app.MoveCursor(10, 10, true);
    WipeScreen(h.app);
    for (int row = 1; row <= 25; ++row)
        for (int column = 1; column <= 80; ++column) {
            ASSERT_EQ(h.ch(row, column), ' ');
            ASSERT_EQ(h.attr(row, column), 30);
        }
    EXPECT_EQ(h.cursor(), (Cursor{1, 1, false}));
}

TEST(ScreenHelpers, MarkersAndFlush) {
    Headless<Console> h;
    DrawRightMarker(h.app);
    EXPECT_EQ(h.text(3, 75, 1), ">");
    EXPECT_EQ(h.ch(2, 74), 213);
    EXPECT_EQ(h.attr(3, 75), 46);
    EXPECT_EQ(h.attr(3, 77), 8);
    DrawLeftMarker(h.app);
    EXPECT_EQ(h.text(3, 75, 1), "<");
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
    EXPECT_EQ(h.sound->tones[1].startMicros, h.sound->tones[0].endMicros);
    EXPECT_EQ(h.app.machine.nowMicros(), h.sound->tones[1].startMicros);
    EXPECT_NEAR(static_cast<double>(h.sound->tones[1].endMicros - h.sound->tones[1].startMicros), 0.3e6 / 18.2, 1);

    Headless<Console> b;
    b.app.machine.speaker().setBackground(true);
    for (int i = 0; i < 40; ++i) b.app.machine.speaker().tone(440, 100000);
    EXPECT_EQ(b.sound->tones.size(), 40u);
    // The queue holds 32 waiting notes: the caller waited until the 8th had started.
    EXPECT_GT(b.app.machine.nowMicros(), 0);
    EXPECT_LT(b.app.machine.nowMicros(), b.sound->tones.back().startMicros);
}

}  // namespace
}  // namespace velmor
