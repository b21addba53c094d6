// Where a terminal keeps F1 for itself, every text Velmor ships tells the keys that stand in
// for F1 and Ctrl-F1 as they work: Alt-1 and Alt-2, or Esc and the digit pressed together.
// Esc *then* the digit, typed by hand, is an Esc and a digit.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "app/command_line.h"
#include "support/read_file.h"

namespace velmor {
namespace {

// The words of a text on one line: the help's key marks, the manual page's escaped hyphens and
// line ends taken out.
std::string Words(std::string text) {
    text = std::regex_replace(text, std::regex(R"([{}])"), "");
    text = std::regex_replace(text, std::regex(R"(\\-)"), "-");
    return std::regex_replace(text, std::regex(R"(\s+)"), " ");
}

std::string SourceFile(const std::string& path) {
    return test::ReadFileBytes(std::string(VELMOR_SOURCE_DIR) + "/" + path);
}

TEST(HelpKeyTexts, TellAltAndTheDigitPressedTogetherWithEsc) {
    struct Text {
        const char* where;
        std::string words;
    };
    const Text texts[] = {
        {"--help", Words(UsageText())},
        {"README.md", Words(SourceFile("README.md"))},
        {"the manual page", Words(SourceFile("docs/velmor.1.in"))},
        {"the help topics", Words(SourceFile("data/help/velmor-help.txt"))},
    };
    for (const auto& text : texts) {
        SCOPED_TRACE(text.where);
        ASSERT_FALSE(text.words.empty());
        for (const char* told : {"Alt-1", "Alt-2", "Esc and the digit together"})
            EXPECT_NE(text.words.find(told), std::string::npos) << told;
        EXPECT_FALSE(std::regex_search(text.words, std::regex(R"(Esc,? (and )?then|then (1|2)\b|followed at once)")))
            << "tells Esc and then a digit";
    }
}

}  // namespace
}  // namespace velmor
