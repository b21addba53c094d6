#include "platform/terminal/colour_answers.h"

#include <gtest/gtest.h>

#include <string>

namespace velmor {
namespace {

// What xterm answers, with either of its string ends, and its attributes.
constexpr const char* kAttributes = "\x1b[?64;1;2;6;9;15;18;21;22c";

TEST(ColourAnswers, TheQuestionsEndWithTheAttributesRequest) {
    EXPECT_EQ(ColourQuery({.entries = {16, 19}, .cursor = true}), "\x1b]4;16;?\a\x1b]4;19;?\a\x1b]12;?\a\x1b[c");
    EXPECT_EQ(ColourQuery({.entries = {}, .cursor = true}), "\x1b]12;?\a\x1b[c");
    EXPECT_TRUE(ColourQuestions{}.empty());
}

TEST(ColourAnswers, AreReadWithEitherEndAndInAnyOrder) {
    std::string heard = std::string("\x1b]4;16;rgb:1111/2222/3333\a") + "\x1b]12;rgb:ffff/0000/0000\x1b\\" +
                        "\x1b]4;19;#abcdef\x1b\\" + kAttributes;
    ColourAnswers answers = ReadColourAnswers(heard);
    EXPECT_TRUE(answers.complete);
    EXPECT_EQ(answers.entries, (std::map<int, std::string>{{16, "rgb:1111/2222/3333"}, {19, "#abcdef"}}));
    EXPECT_EQ(answers.cursor, "rgb:ffff/0000/0000");
}

TEST(ColourAnswers, ATerminalThatAnswersOnlyItsAttributesAnsweredNothingElse) {
    ColourAnswers answers = ReadColourAnswers(std::string("x") + kAttributes);
    EXPECT_TRUE(answers.complete);
    EXPECT_TRUE(answers.entries.empty());
    EXPECT_FALSE(answers.cursor);
    EXPECT_FALSE(ReadColourAnswers("\x1b[?64;1").complete);  // not all of it yet
    EXPECT_FALSE(ReadColourAnswers("\x1b[?64;1x").complete);
}

// An answer is told back to the terminal at the end: only a colour's text is taken, never a
// control, a second field or an answer cut short.
TEST(ColourAnswers, OnlyAColoursTextIsTaken) {
    struct Case {
        std::string heard;
        bool taken;
    };
    // clang-format off
    const Case cases[] = {
        {"\x1b]4;16;rgb:1111/2222/3333\a",           true},
        {"\x1b]4;16;rgb:1111/2222/3333",             false},  // its end has not come
        {"\x1b]4;16;rgb:1111/2222/3333\x1b",         false},
        {"\x1b]4;16;rgb:11\x07" "11/2222/3333\a",    true},   // ended at the first BEL: "rgb:11"
        {"\x1b]4;16;rgb:1111;2;rgb:2222\a",          false},  // a ';' would start another entry
        {"\x1b]4;16;\x1b]2;title\a",                 false},
        {"\x1b]4;16;\a",                             false},
        {"\x1b]4;16;" + std::string(100, 'a') + "\a", false},
        {"\x1b]4;x;rgb:1111/2222/3333\a",            false},
        {"\x1b]5;16;rgb:1111/2222/3333\a",           false},  // not a palette entry
    };
    // clang-format on
    for (const auto& c : cases) EXPECT_EQ(ReadColourAnswers(c.heard).entries.count(16), c.taken ? 1U : 0U) << c.heard;
    EXPECT_EQ(ReadColourAnswers("\x1b]4;16;rgb:11\x07").entries.at(16), "rgb:11");
}

TEST(ColourAnswers, WhatWasToldIsPutBackAndTheRestResetByNumber) {
    ColourAnswers answers;
    answers.entries = {{16, "rgb:1111/2222/3333"}, {240, "#555555"}};
    EXPECT_EQ(PaletteRestore({16, 19, 240, 231}, answers),
              "\x1b]4;16;rgb:1111/2222/3333\a\x1b]4;240;#555555\a\x1b]104;19;231\a");
    EXPECT_EQ(PaletteRestore({16, 240}, answers), "\x1b]4;16;rgb:1111/2222/3333\a\x1b]4;240;#555555\a");
    EXPECT_EQ(PaletteRestore({16, 19}, ColourAnswers{}), "\x1b]104;16;19\a");
    EXPECT_EQ(CursorColourRestore(ColourAnswers{}, "\x1b]112\a"), "\x1b]112\a");
    answers.cursor = "rgb:0000/ffff/0000";
    EXPECT_EQ(CursorColourRestore(answers, "\x1b]112\a"), "\x1b]12;rgb:0000/ffff/0000\a");
}

TEST(ColourAnswers, OnlyXtermsControlsAreAsked) {
    EXPECT_TRUE(SetsPaletteLikeXterm("\x1b]4;%p1%d;rgb:%p2%{255}%*%{1000}%/%2.2X/..."));
    EXPECT_FALSE(SetsPaletteLikeXterm("\x1b]P%p1%x%p2%{255}%*%{1000}%/%02x..."));  // the Linux console
    EXPECT_TRUE(SetsCursorColourLikeXterm("\x1b]12;%p1%s\a"));
    EXPECT_FALSE(SetsCursorColourLikeXterm(""));
}

}  // namespace
}  // namespace velmor
