// The yes/no box and the OK box: their keys, keys typed ahead, layout and restoring the screen.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "support/busy_screen.h"
#include "support/headless.h"
#include "ui/choose_box.h"

namespace velmor {
namespace {

using test::BadKeyBeeps;
using test::Headless;

Key Char(char c) { return Key{static_cast<uint8_t>(c), 0}; }

ChooseBoxOptions QuitQuestion() {
    return {.top = 11, .left = 39, .line1 = "Do you really want", .line2 = "to quit now?"};
}

OkBoxOptions RatingNotice() {
    return {.top = 7,
            .left = 18,
            .line1 = " Your rating MUST be within the 1-9 range! ",
            .line2 = "        Press ENTER to resume input        "};
}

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
    for (const auto& c : cases) {
        Headless<Console> h;
        for (Key key : c.keys) h.press(key);
        std::optional<Choice> choice;
        EXPECT_TRUE(h.run([&] { choice = ChooseBox(h.app, QuitQuestion()); })) << c.name;
        EXPECT_EQ(choice, c.expected) << c.name;
        EXPECT_EQ(BadKeyBeeps(h), c.beeps) << c.name;
    }
}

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

TEST(ChooseBox, BadKeysAreSilentWithoutTheBeepFlag) {
    Headless<Console> h;
    h.press(keys::Left).press(Char('x')).press(keys::Enter);
    auto options = QuitQuestion();
    options.beepOnBadKey = BadKey::Ignored;
    ASSERT_TRUE(h.run([&] { ChooseBox(h.app, options); }));
    EXPECT_TRUE(h.sound->tones.empty());
}

TEST(ChooseBox, TakesAKeyTypedBeforeItOpened) {
    Headless<Console> h;
    h.pressAfterTicks(Char('n'), 0);
    std::optional<Choice> choice;
    EXPECT_TRUE(h.run([&] { choice = ChooseBox(h.app, QuitQuestion()); }));
    EXPECT_EQ(choice, Choice::Button2);
}

TEST(ChooseBox, LayoutOfTheStandardQuestion) {
    Headless<Console> h;
    EXPECT_FALSE(h.run([&] { ChooseBox(h.app, QuitQuestion()); }));
    // Inner width 25: frame from column 39 to 66, rows 11 to 16.
    EXPECT_EQ(h.ch(11, 39), 201);
    EXPECT_EQ(h.ch(11, 66), 187);
    EXPECT_EQ(h.ch(16, 39), 200);
    EXPECT_EQ(h.ch(16, 66), 188);
    EXPECT_EQ(h.attr(13, 50), 79);
    EXPECT_EQ(h.ch(14, 39), 199);
    EXPECT_EQ(h.text(14, 40, 26), std::string(26, static_cast<char>(196)));
    EXPECT_EQ(h.ch(14, 66), 182);
    EXPECT_EQ(h.text(12, 44, 18), "Do you really want");
    EXPECT_EQ(h.text(13, 47, 12), "to quit now?");
    EXPECT_EQ(h.text(15, 46, 3), "YES");
    EXPECT_EQ(h.text(15, 55, 2), "No");
    EXPECT_EQ(h.attr(15, 47), 78) << "the selected button is yellow on red";
    EXPECT_EQ(h.attr(15, 56), 79) << "the other white on red";
    EXPECT_EQ(h.attr(15, 55), 78) << "its hot letter yellow";
    // The shadow: two columns right of rows 12 to 16 and the row below from column 41.
    EXPECT_EQ(h.attr(11, 67), 7);
    EXPECT_EQ(h.attr(12, 67), 8);
    EXPECT_EQ(h.attr(16, 68), 8);
    EXPECT_EQ(h.attr(17, 40), 7);
    EXPECT_EQ(h.attr(17, 41), 8);
    EXPECT_EQ(h.attr(17, 68), 8);
}

TEST(ChooseBox, GrowsWithItsLongestLineAndCentresTheLines) {
    Headless<Console> h;
    ChooseBoxOptions options{
        .top = 11, .left = 39, .line1 = "Session not saved!", .line2 = "Do you still want to quit? "};
    EXPECT_FALSE(h.run([&] { ChooseBox(h.app, options); }));
    EXPECT_EQ(h.ch(11, 68), 187) << "inner width 27";
    EXPECT_EQ(h.ch(14, 68), 182);
    EXPECT_EQ(h.text(12, 45, 18), "Session not saved!");  // (39 + 68) / 2 - 9 + 1
    EXPECT_EQ(h.text(13, 41, 27), "Do you still want to quit? ");
    // Gap 27 - 3 - 2 + 3 = 25: buttons at 39 + 8 and 47 + 3 + 8 - 1.
    EXPECT_EQ(h.text(15, 47, 3), "YES");
    EXPECT_EQ(h.text(15, 57, 2), "No");
}

TEST(ChooseBox, ColoursFollowTheSelection) {
    Headless<Console> h;
    ChooseBoxOptions options = QuitQuestion();
    options.selectedFg = Colour::Black;
    options.selectedBg = Colour::LightGrey;
    options.hotFg = Colour::LightRed;
    h.press(keys::Tab);
    EXPECT_FALSE(h.run([&] { ChooseBox(h.app, options); }));
    EXPECT_EQ(h.attr(15, 46), 12 + 64) << "Y unselected: hot colour on the box";
    EXPECT_EQ(h.attr(15, 47), 79);
    EXPECT_EQ(h.attr(15, 55), 12 + 112) << "N selected: hot colour on the bar";
    EXPECT_EQ(h.attr(15, 56), 112);
}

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

TEST(OkBox, LayoutOfTheRatingNotice) {
    Headless<Console> h;
    EXPECT_FALSE(h.run([&] { OkBox(h.app, RatingNotice()); }));
    EXPECT_EQ(h.ch(7, 18), 201);
    EXPECT_EQ(h.ch(12, 62), 188);
    EXPECT_EQ(h.text(8, 19, 43), " Your rating MUST be within the 1-9 range! ");
    EXPECT_EQ(h.text(9, 19, 43), "        Press ENTER to resume input        ");
    EXPECT_EQ(h.ch(10, 18), 199);
    EXPECT_EQ(h.text(10, 19, 43), std::string(43, static_cast<char>(196)));
    EXPECT_EQ(h.ch(10, 62), 182);
    EXPECT_EQ(h.text(11, 39, 2), "OK");
    EXPECT_EQ(h.attr(11, 39), 78);
    EXPECT_EQ(h.attr(11, 40), 79);
    EXPECT_EQ(h.attr(13, 64), 8);
}

TEST(OkBox, IsAtLeastSixColumnsWideInside) {
    Headless<Console> h;
    OkBoxOptions options{.top = 5, .left = 10, .line1 = "abcde", .line2 = "fghij"};
    EXPECT_FALSE(h.run([&] { OkBox(h.app, options); }));
    EXPECT_EQ(h.ch(5, 17), 187);
    EXPECT_EQ(h.ch(10, 17), 188);
    EXPECT_EQ(h.ch(8, 17), 182);
    EXPECT_EQ(h.text(6, 11, 6), "abcde ");
    EXPECT_EQ(h.text(9, 12, 2), "OK");  // (10 + 17 - 2) / 2
}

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

TEST(OkBox, DiscardsKeysTypedBeforeItOpened) {
    Headless<Console> h;
    h.pressAfterTicks(keys::Enter, 0);
    EXPECT_FALSE(h.run([&] { OkBox(h.app, RatingNotice()); })) << "the typed-ahead Enter does not close it";
    EXPECT_EQ(h.text(11, 39, 2), "OK");

    Headless<Console> g;
    g.pressAfterTicks(Char('x'), 0).press(keys::Enter);
    EXPECT_TRUE(g.run([&] { OkBox(g.app, RatingNotice()); }));
    EXPECT_EQ(BadKeyBeeps(g), 0) << "the typed-ahead x was thrown away, not refused";
}

}  // namespace
}  // namespace velmor
