// The help texts Velmor ships: they compile, every screen has its topic, the index reaches
// every topic, and the build's help file is the compiled source.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>

#include "help_source.h"
#include "help_writer.h"
#include "support/read_file.h"

namespace velmor {
namespace {

// Each test gets a fresh fixture that reads the source from the source tree and parses it at the
// 51-column width.
class ShippedHelp : public ::testing::Test {
protected:
    std::string source = test::ReadFileBytes(std::string(VELMOR_SOURCE_DIR) + "/data/help/velmor-help.txt");
    HelpSourceResult parsed = ParseHelpSource(source, 51);
};

TEST_F(ShippedHelp, CompilesWithinTheTopicWindowsWidth) {
    // An empty source would parse without errors, so it is ruled out first.
    ASSERT_FALSE(source.empty());
    // Each error is added on its own, so a run lists all of them instead of stopping at the first.
    for (const auto& error : parsed.errors) ADD_FAILURE() << error;
}

TEST_F(ShippedHelp, EveryScreenHasItsTopic) {
    std::set<uint16_t> numbers;
    for (const auto& topic : parsed.book.topics) numbers.insert(topic.numbers.begin(), topic.numbers.end());
    // A topic may carry several numbers, so a screen counts as covered when its number is found on
    // any topic.
    for (uint16_t screen : {0, 1, 2, 3, 5, 6, 7, 9, 10, 11, 12, 14}) EXPECT_TRUE(numbers.contains(screen)) << screen;
}

TEST_F(ShippedHelp, TheIndexReachesEveryTopicAndIsInAlphabeticalOrder) {
    std::set<uint16_t> indexed;
    for (const auto& entry : parsed.book.index) indexed.insert(entry.topic);
    // A topic is reached when any of its numbers is in the index.
    for (const auto& topic : parsed.book.topics)
        EXPECT_TRUE(
            std::any_of(topic.numbers.begin(), topic.numbers.end(), [&](uint16_t n) { return indexed.contains(n); }))
            << "topic " << topic.numbers.front() << " " << topic.lines.front();
    // Labels compare byte by byte, so capitals sort before small letters.
    EXPECT_TRUE(std::is_sorted(parsed.book.index.begin(), parsed.book.index.end(),
                               [](const HelpIndexLabel& a, const HelpIndexLabel& b) { return a.label < b.label; }));
}

TEST_F(ShippedHelp, KeyNamesAreMarked) {
    // Every mention of these keys in a topic's text stands in marked text.
    for (const auto& topic : parsed.book.topics)
        for (size_t n = 3; n < topic.lines.size(); ++n) {
            const std::string& line = topic.lines[n];
            for (std::string key : {"Esc", "Enter", "Ctrl-F1", "PgUp", "PgDn"})
                for (size_t at = line.find(key); at != std::string::npos; at = line.find(key, at + 1))
                    EXPECT_TRUE(at > 0 && line[at - 1] == '\x01') << "topic " << topic.numbers.front() << ": " << line;
        }
}

// The help file in the build directory must equal the bytes WriteHelpFile makes from today's
// source, so changing the source without rebuilding the data fails here.
TEST_F(ShippedHelp, TheBuiltHelpFileIsTheCompiledSource) {
    ASSERT_TRUE(parsed.errors.empty());
    std::vector<uint8_t> expected = WriteHelpFile(parsed.book);
    std::string built = test::ReadFileBytes(std::string(VELMOR_BUILD_DATADIR) + "/VELMOR.hlp");
    EXPECT_EQ(std::vector<uint8_t>(built.begin(), built.end()), expected);
}

}  // namespace
}  // namespace velmor
