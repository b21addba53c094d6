// The help texts' source notation: topics with titles, marked key names, escapes, UTF-8, the
// index, and the messages a writer gets for mistakes.
#include <gtest/gtest.h>

#include "help_source.h"

namespace velmor {
namespace {

// The byte the parser repeats under a title, once per title character: " Your goal" is a blank and
// 9 characters and gets a blank and 9 of these.
const std::string kUnderline = "\xC4";

std::string Repeat(const std::string& s, size_t n) {
    std::string out;
    for (size_t i = 0; i < n; ++i) out += s;
    return out;
}

TEST(HelpSource, TopicsGetTheirTitleUnderlinedAndTheirTextOneColumnIn) {
    auto result = ParseHelpSource(
        "# a comment\n"
        "@topic 3 Your goal\n"
        "\n"
        "Type your goal and press {Enter}.\n"
        "\n"
        "Keys: {\\{}, \\\\ and \\x18.\n"
        "\n\n"
        "@topic 0,13 Final results\n"
        "Arrows \xE2\x86\x93\xE2\x86\x91 and \xC3\xA9.\n"
        "@index\n"
        "3 Goal\n"
        "\n"
        "13   Final results\n",
        51);
    // The streamed front() is reached only when the assertion fails, and then errors is not empty.
    ASSERT_TRUE(result.errors.empty()) << result.errors.front();
    ASSERT_EQ(result.book.topics.size(), 2u);
    const auto& goal = result.book.topics[0];
    EXPECT_EQ(goal.numbers, std::vector<uint16_t>{3});
    // The blank line after the @topic line is kept as a line of its own, but the two blank lines
    // before the next @topic are dropped, so the topic ends with its last line of text.
    EXPECT_EQ(goal.lines, (std::vector<std::string>{" Your goal", " " + Repeat(kUnderline, 9), "",
                                                    " Type your goal and press \001Enter\002.", "",
                                                    " Keys: \x01{\x02, \\ and \x18."}));
    const auto& results = result.book.topics[1];
    EXPECT_EQ(results.numbers, (std::vector<uint16_t>{0, 13}));
    // Each multi-byte UTF-8 character becomes a single byte, so a character takes one column
    // however many bytes it had.
    EXPECT_EQ(results.lines.back(), " Arrows \x19\x18 and \x82.");
    ASSERT_EQ(result.book.index.size(), 2u);
    EXPECT_EQ(result.book.index[0].label, "Goal");
    EXPECT_EQ(result.book.index[0].topic, 3);
    EXPECT_EQ(result.book.index[1].label, "Final results");
    EXPECT_EQ(result.book.index[1].topic, 13);
}

// Only the start of the first error is compared, so a message may go on past the words given here.
// Lines are counted from 1.
TEST(HelpSource, MistakesAreReportedWithTheirLineNumbers) {
    struct Case {
        std::string source;
        std::string error;
    } cases[] = {
        {"text first\n", "line 1: text before the first @topic"},
        {"@topic x Title\n", "line 1: a topic needs its number"},
        {"@topic 3\n", "line 1: a topic needs a title"},
        {"@topic 3 A\n@topic 3 B\n", "line 2: topic 3 is defined twice"},
        {"@topic 3 A\n@chapter\n", "line 2: unknown command"},
        {"@topic 3 A\nPress {Esc\n", "line 2: marked text runs to the end of the line"},
        {"@topic 3 A\nPress Esc}\n", "line 2: a } without its {"},
        {"@topic 3 A\n{a {b}}\n", "line 2: a { inside marked text"},
        {"@topic 3 A\n\\q\n", "line 2: a \\ starts"},
        {"@topic 3 A\n\\x04\n", "line 2: bytes 0, 1, 2 and 4 cannot be written"},
        {"@topic 3 A\n\xE2\x82\n", "line 2: the text is not valid UTF-8"},
        {"@topic 3 A\n\xE2\x82\xAC\n", "line 2: a character that code page 437 cannot show"},  // the euro sign
        {"@topic 3 A\ntab\there\n", "line 2: a control character"},
        {"@topic 3 A\n" + std::string(51, 'x') + "\n", "line 2: the line is 52 columns wide, more than the 51"},
        {"@topic 3 " + std::string(51, 'x') + "\n", "line 1: the line is 52 columns wide"},
        {"@topic 3 {A}\n", "line 1: titles and labels cannot hold marked text"},
        {"@topic 3 A\n@index\nGoal\n", "line 3: an index entry is a topic number and a label"},
        {"@topic 3 A\n@index\n0 Zero\n", "line 3: an index entry cannot name topic 0"},
        {"@topic 3 A\n@index\n3 a label of twenty-one\n", "line 3: the label \"a label of twenty-one\" is longer"},
        {"@topic 3 A\n@index\n3 Goal\n\n4 Missing\n", "line 5: the index names topic 4, which no @topic defines"},
    };
    for (const auto& c : cases) {
        auto result = ParseHelpSource(c.source, 51);
        ASSERT_FALSE(result.errors.empty()) << c.source;
        EXPECT_EQ(result.errors.front().substr(0, c.error.size()), c.error) << result.errors.front();
    }
}

// 25 marked letters and 25 plain ones, with the blank in front, make exactly 51 columns; if the
// braces counted, the line would be 53 columns and refused, as the 51-letter case in the test
// before shows.
TEST(HelpSource, MarksTakeNoColumnWhenLinesAreMeasured) {
    std::string line = "{" + std::string(25, 'k') + "}" + std::string(25, 'x');  // 50 visible + margin
    EXPECT_TRUE(ParseHelpSource("@topic 1 T\n" + line + "\n", 51).errors.empty());
}

TEST(HelpSource, TheIndexHoldsAtMost256Entries) {
    std::string source = "@topic 1 T\n@index\n";
    for (int n = 0; n < 257; ++n) source += "1 entry\n";
    auto result = ParseHelpSource(source, 51);
    ASSERT_EQ(result.errors.size(), 1u);
    EXPECT_EQ(result.errors[0], "line 259: the index holds at most 256 entries");
    EXPECT_EQ(result.book.index.size(), 256u);
}

}  // namespace
}  // namespace velmor
