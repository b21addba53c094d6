// The yes/no box and the OK box: their keys, keys typed ahead, layout and restoring the screen.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "support/busy_screen.h"
#include "support/headless.h"
#include "support/screen_picture.h"
#include "ui/choose_box.h"

namespace velmor {
namespace {

using test::BadKeyBeeps;
using test::Headless;
using test::ScreenPicture;

// The boxes' colours: white on red, yellow on red, the shadow, the blank page.
const test::AttributeLegend kLegend{{'r', 79}, {'y', 78}, {'s', kShadowAttribute}, {'.', 7}};

// A typed character arrives as a Key with the character first and 0 second.
Key Char(char c) { return Key{static_cast<uint8_t>(c), 0}; }

// The box from LayoutOfTheStandardQuestion: its frame's top left corner is at row 11, column 39.
ChooseBoxOptions QuitQuestion() {
    return {.top = 11, .left = 39, .line1 = "Do you really want", .line2 = "to quit now?"};
}

// Both lines are already padded to 43 characters, which sets the box's inner width.
OkBoxOptions RatingNotice() {
    return {.top = 7,
            .left = 18,
            .line1 = " Your rating MUST be within the 1-9 range! ",
            .line2 = "        Press ENTER to resume input        "};
}

// The keys are queued before the box runs, and beeps counts the beeps for refused keys. In the
// last case Left, Right, Up, Down, x and Space each beep without moving the selection, so Enter
// still takes the first button.
TEST(ChooseBox, KeysDecideTheAnswer) {
    struct Case {
        const char* name;
        std::vector<Key> keys;
        Choice expected;
        int beeps;
    };
    const std::vector<Case> cases = {
        {"Enter takes the first button", {keys::Enter}, Choice::Button1, 0},
        {"Esc gives 0", {keys::Esc}, Choice::Esc, 0},
        {"Esc after moving to the second button still gives 0", {keys::Tab, keys::Esc}, Choice::Esc, 0},
        {"y", {Char('y')}, Choice::Button1, 0},
        {"Y", {Char('Y')}, Choice::Button1, 0},
        {"n", {Char('n')}, Choice::Button2, 0},
        {"N", {Char('N')}, Choice::Button2, 0},
        {"Tab moves to the second button", {keys::Tab, keys::Enter}, Choice::Button2, 0},
        {"Tab twice comes back", {keys::Tab, keys::Tab, keys::Enter}, Choice::Button1, 0},
        {"Shift-Tab toggles too", {keys::ShiftTab, keys::Enter}, Choice::Button2, 0},
        {"a plain code 15 toggles like Shift-Tab", {Char(15), keys::Enter}, Choice::Button2, 0},
        {"a hot letter wins over the selection", {keys::Tab, Char('y')}, Choice::Button1, 0},
        {"arrows and other keys only beep",
         {keys::Left, keys::Right, keys::Up, keys::Down, Char('x'), keys::Space, keys::Enter},
         Choice::Button1,
         6},
    };
    // Each case gets a fresh harness so that queued keys and tones do not carry over. run is true
    // when the box returned; it is false when the box is still waiting for a key after the queue
    // runs out, as in the layout tests.
    for (const auto& c : cases) {
        Headless<Console> h;
        for (Key key : c.keys) h.press(key);
        std::optional<Choice> choice;
        EXPECT_TRUE(h.run([&] { choice = ChooseBox(h.app, QuitQuestion()); })) << c.name;
        EXPECT_EQ(choice, c.expected) << c.name;
        EXPECT_EQ(BadKeyBeeps(h), c.beeps) << c.name;
    }
}

// One x comes after a tick, 999 more follow with no tick between them, then two are pressed on
// their own: the burst gives one beep and each lone x gives one, three in all.
TEST(ChooseBox, KeysArrivingTogetherBeepOnce) {
    Headless<Console> h;
    h.pressAfterTicks(Char('x'), 1);
    for (int key = 1; key < 1000; ++key) h.pressAfterTicks(Char('x'), 0);
    h.press(Char('x')).press(Char('x')).press(keys::Enter);
    std::optional<Choice> choice;
    EXPECT_TRUE(h.run([&] { choice = ChooseBox(h.app, QuitQuestion()); }));
    EXPECT_EQ(choice, Choice::Button1);
    EXPECT_EQ(BadKeyBeeps(h), 3) << "one for the burst, one for each key pressed on its own";
    EXPECT_LT(h.ticks(), 3) << "the burst did not hold the program";
}

// With BadKey::Ignored no tone sounds at all, not even a short one.
TEST(ChooseBox, BadKeysAreSilentWithoutTheBeepFlag) {
    Headless<Console> h;
    h.press(keys::Left).press(Char('x')).press(keys::Enter);
    auto options = QuitQuestion();
    options.beepOnBadKey = BadKey::Ignored;
    ASSERT_TRUE(h.run([&] { ChooseBox(h.app, options); }));
    EXPECT_TRUE(h.sound->tones.empty());
}

// The n is already waiting when the box opens and is taken as the answer, unlike OkBox, which
// throws such keys away.
TEST(ChooseBox, TakesAKeyTypedBeforeItOpened) {
    Headless<Console> h;
    h.pressAfterTicks(Char('n'), 0);
    std::optional<Choice> choice;
    EXPECT_TRUE(h.run([&] { choice = ChooseBox(h.app, QuitQuestion()); }));
    EXPECT_EQ(choice, Choice::Button2);
}

// No key is queued, so the box stays open for the picture. The picture puts each cell's character
// on the left and its colour letter on the right, for a region one cell larger than the frame on
// each side.
TEST(ChooseBox, LayoutOfTheStandardQuestion) {
    Headless<Console> h;
    EXPECT_FALSE(h.run([&] { ChooseBox(h.app, QuitQuestion()); }));
    // Inner width 25: frame from column 39 to 66, rows 11 to 16. The selected button is yellow on
    // red, the other white on red with its hot letter yellow; the shadow falls two columns right of
    // rows 12 to 16 and on the row below from column 41.
    EXPECT_EQ(ScreenPicture(h.page(), {.top = 10, .left = 38, .bottom = 17, .right = 69}, kLegend), R"(
                                  ................................
 ╔══════════════════════════╗     .rrrrrrrrrrrrrrrrrrrrrrrrrrrr...
 ║    Do you really want    ║     .rrrrrrrrrrrrrrrrrrrrrrrrrrrrss.
 ║       to quit now?       ║     .rrrrrrrrrrrrrrrrrrrrrrrrrrrrss.
 ╟──────────────────────────╢     .rrrrrrrrrrrrrrrrrrrrrrrrrrrrss.
 ║      YES      No         ║     .rrrrrrryyyrrrrrryrrrrrrrrrrrss.
 ╚══════════════════════════╝     .rrrrrrrrrrrrrrrrrrrrrrrrrrrrss.
                                  ...ssssssssssssssssssssssssssss.
)");
}

TEST(ChooseBox, GrowsWithItsLongestLineAndCentresTheLines) {
    Headless<Console> h;
    ChooseBoxOptions options{
        .top = 11, .left = 39, .line1 = "Session not saved!", .line2 = "Do you still want to quit? "};
    EXPECT_FALSE(h.run([&] { ChooseBox(h.app, options); }));
    // Inner width 27, the lines centred; the gap between the buttons 27 - 3 - 2 + 3 = 25.
    EXPECT_EQ(ScreenPicture(h.page(), {.top = 11, .left = 39, .bottom = 16, .right = 68}), R"(
╔════════════════════════════╗
║     Session not saved!     ║
║ Do you still want to quit? ║
╟────────────────────────────╢
║       YES       No         ║
╚════════════════════════════╝
)");
}

// Tab moves the selection to No. Attributes add foreground and 16 times background: 12 + 64 puts
// the hot foreground on background 4, the box's red, and 12 + 112 puts it on the bar's 112.
TEST(ChooseBox, ColoursFollowTheSelection) {
    Headless<Console> h;
    ChooseBoxOptions options = QuitQuestion();
    options.selectedFg = Colour::Black;
    options.selectedBg = Colour::LightGrey;
    options.hotFg = Colour::LightRed;
    h.press(keys::Tab);
    EXPECT_FALSE(h.run([&] { ChooseBox(h.app, options); }));
    // Y unselected: hot colour on the box; N selected: hot colour on the bar.
    const test::AttributeLegend legend{{'r', 79}, {'h', 12 + 64}, {'H', 12 + 112}, {'g', 112}};
    EXPECT_EQ(ScreenPicture(h.page(), {.top = 15, .left = 40, .bottom = 15, .right = 65}, legend), R"(
      YES      No           rrrrrrhrrrrrrrrHgrrrrrrrrr
)");
}

// Filling the page with a pattern makes any cell the box, its buttons or its shadow touched differ
// from before. Tab moves the selection first, so the check also covers a box closed away from its
// first button.
TEST(ChooseBox, RestoresTheScreenExactlyWhateverTheAnswer) {
    for (Key key : {keys::Enter, keys::Esc, Char('n')}) {
        Headless<Console> h;
        test::FillScreenWithPattern(h);
        auto before = h.page().bytes;
        h.press(keys::Tab).press(key);
        ASSERT_TRUE(h.run([&] { ChooseBox(h.app, QuitQuestion()); }));
        EXPECT_EQ(h.page().bytes, before) << int(key.ch);
    }
}

// The shadow falls as for the quit box: two columns right of the rows below the top, and one row
// below from two columns in.
TEST(OkBox, LayoutOfTheRatingNotice) {
    Headless<Console> h;
    EXPECT_FALSE(h.run([&] { OkBox(h.app, RatingNotice()); }));
    EXPECT_EQ(ScreenPicture(h.page(), {.top = 6, .left = 17, .bottom = 13, .right = 64}, kLegend), R"(
                                                  ................................................
 ╔═══════════════════════════════════════════╗    .rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr..
 ║ Your rating MUST be within the 1-9 range! ║    .rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrss
 ║        Press ENTER to resume input        ║    .rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrss
 ╟───────────────────────────────────────────╢    .rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrss
 ║                    OK                     ║    .rrrrrrrrrrrrrrrrrrrrryrrrrrrrrrrrrrrrrrrrrrrrss
 ╚═══════════════════════════════════════════╝    .rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrss
                                                  ...sssssssssssssssssssssssssssssssssssssssssssss
)");
}

// Both lines have 5 characters, yet the inner width is 6.
TEST(OkBox, IsAtLeastSixColumnsWideInside) {
    Headless<Console> h;
    OkBoxOptions options{.top = 5, .left = 10, .line1 = "abcde", .line2 = "fghij"};
    EXPECT_FALSE(h.run([&] { OkBox(h.app, options); }));
    EXPECT_EQ(ScreenPicture(h.page(), {.top = 5, .left = 10, .bottom = 10, .right = 17}), R"(
╔══════╗
║abcde ║
║fghij ║
╟──────╢
║ OK   ║
╚══════╝
)");
}

// The OK box has one button, so k, Up and Tab are all refused and beep, three in all, before Enter
// closes it.
TEST(OkBox, ClosesOnEnterEscOrTheHotLetterAndBeepsAtOtherKeys) {
    struct Case {
        std::vector<Key> keys;
        int beeps;
    };
    for (const auto& c : std::vector<Case>{{{keys::Enter}, 0},
                                           {{keys::Esc}, 0},
                                           {{Char('o')}, 0},
                                           {{Char('O')}, 0},
                                           {{Char('k'), keys::Up, keys::Tab, keys::Enter}, 3}}) {
        Headless<Console> h;
        test::FillScreenWithPattern(h);
        auto before = h.page().bytes;
        for (Key key : c.keys) h.press(key);
        EXPECT_TRUE(h.run([&] { OkBox(h.app, RatingNotice()); })) << c.keys.size();
        EXPECT_EQ(BadKeyBeeps(h), c.beeps) << c.keys.size();
        EXPECT_EQ(h.page().bytes, before) << "the screen comes back exactly, the shadow included";
    }
}

// The Enter typed ahead is thrown away, so the box stays open. Row 11 is its button row (frame at
// 7, lines at 8 and 9, divider at 10), and column 39 is the inner left edge 19 plus 20 blanks.
TEST(OkBox, DiscardsKeysTypedBeforeItOpened) {
    Headless<Console> h;
    h.pressAfterTicks(keys::Enter, 0);
    EXPECT_FALSE(h.run([&] { OkBox(h.app, RatingNotice()); })) << "the typed-ahead Enter does not close it";
    EXPECT_EQ(h.text(11, 39, 2), "OK");

    // Here the typed-ahead x is dropped without a beep, and the Enter pressed later closes the
    // box.
    Headless<Console> g;
    g.pressAfterTicks(Char('x'), 0).press(keys::Enter);
    EXPECT_TRUE(g.run([&] { OkBox(g.app, RatingNotice()); }));
    EXPECT_EQ(BadKeyBeeps(g), 0) << "the typed-ahead x was thrown away, not refused";
}

}  // namespace
}  // namespace velmor
