// Text from outside as messages echo it: nothing in it reaches the terminal as a control, and a
// long text is cut to what a reader takes in.
#include "platform/shown_text.h"

#include <gtest/gtest.h>

namespace velmor {
namespace {

TEST(ShownText, ControlsAndBytesThatAreNotUtf8AreWrittenAsHex) {
    struct Case {
        std::string text;
        std::string shown;
    };
    // clang-format off
    for (const Case& c : {Case{"Ann Lee",                  "Ann Lee"},
                          Case{"Zo\xC3\xAB \xE2\x96\xBA",   "Zo\xC3\xAB \xE2\x96\xBA"},      // Zoë ►
                          Case{"\033]2;owned\007",          "\\x1B]2;owned\\x07"},           // a title change
                          Case{"a\tb\r\nc\177",             "a\\x09b\\x0D\\x0Ac\\x7F"},
                          Case{"\xC2\x9B" "31m",            "\\xC2\\x9B31m"},                // a C1 CSI in UTF-8
                          Case{"\x9B" "31m",                "\\x9B31m"},                     // and as a lone byte
                          Case{"\xFF\xC0\x80",              "\\xFF\\xC0\\x80"},              // not UTF-8, overlong
                          Case{"\xED\xA0\x80",              "\\xED\\xA0\\x80"},              // a surrogate
                          Case{"\xE2\x96",                  "\\xE2\\x96"},                   // cut short
                          Case{std::string("a\0b", 3),      "a\\x00b"}})
        EXPECT_EQ(ShownText(c.text), c.shown) << c.shown;
    // clang-format on
}

TEST(ShownText, ALongTextIsCutToAReadableLengthInCharacters) {
    EXPECT_EQ(ShownText(std::string(1 << 20, 'x')), std::string(kShownTextCharacters, 'x') + "...");
    EXPECT_EQ(ShownText(std::string(kShownTextCharacters, 'x')), std::string(kShownTextCharacters, 'x'));
    std::string arrows;
    for (int i = 0; i < 100; ++i) arrows += "\xE2\x96\xBA";
    EXPECT_EQ(ShownText(arrows, 3), "\xE2\x96\xBA\xE2\x96\xBA\xE2\x96\xBA...");
    EXPECT_EQ(ShownText("\033\033\033\033", 2), "\\x1B\\x1B...");
}

}  // namespace
}  // namespace velmor
