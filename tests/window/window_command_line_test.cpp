// The window's options: --window or VELMOR_DISPLAY=window, --scale in whole steps, --screenshot.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/command_line.h"

namespace velmor {
namespace {

// Returns the UsageError's message, or "(accepted)" when parsing succeeds, so each case compares
// one string whether or not it threw; exceptions of any other type still reach the test.
std::string ErrorOf(const std::vector<std::string>& arguments) {
    try {
        ParseCommandLine(arguments);
        return "(accepted)";
    } catch (const UsageError& error) {
        return error.what();
    }
}

TEST(WindowCommandLine, WindowFromTheOptionOrTheEnvironment) {
    CommandLine plain = ParseCommandLine({});
    // A null environment value means the variable is unset, so without --window the terminal is
    // chosen.
    EXPECT_FALSE(WantsWindow(plain, nullptr));
    EXPECT_FALSE(WantsWindow(plain, "terminal"));
    // An empty value also gives the terminal rather than the error that the next test expects for
    // unknown values.
    EXPECT_FALSE(WantsWindow(plain, ""));
    EXPECT_TRUE(WantsWindow(plain, "window"));
    // Both spellings are accepted here: --scale takes its value as the next argument, and
    // --screenshot takes it after "=".
    CommandLine window = ParseCommandLine({"--window", "--scale", "3", "--screenshot=main.png"});
    EXPECT_TRUE(WantsWindow(window, nullptr));
    EXPECT_EQ(window.scale, 3);
    EXPECT_EQ(window.screenshotFile, "main.png");
    // "--wi" is accepted as a shortened --window.
    EXPECT_EQ(ParseCommandLine({"--wi"}).window, true);
    // A scale of 0 lies outside the accepted 1 to 16, so it shows that no --scale was given.
    EXPECT_EQ(ParseCommandLine({}).scale, 0);
}

// The same rule as VELMOR_PALETTE's: a value that names no display is an error, told.
TEST(WindowCommandLine, AnEnvironmentValueThatNamesNoDisplayIsRefused) {
    CommandLine plain = ParseCommandLine({});
    // The match is exact: "Window" differs only in case and " window" only by a leading space, yet
    // both are refused.
    for (const char* value : {"xyz", "Window", "sdl", " window"}) {
        try {
            WantsWindow(plain, value);
            ADD_FAILURE() << "accepted " << value;
        } catch (const UsageError& error) {
            EXPECT_EQ(error.what(), std::string("VELMOR_DISPLAY takes window or terminal, not '") + value + "'");
        }
    }
    // With --window given, the environment's value is neither used nor checked.
    EXPECT_TRUE(WantsWindow(ParseCommandLine({"--window"}), "xyz")) << "--window wins, as --palette does";
}

TEST(WindowCommandLine, ScaleIsAWholeStepAndTheNewOptionsAreSpelledOut) {
    // "003" means 3 yet is refused, so the number must be written without leading zeros.
    for (const char* bad : {"0", "17", "1.5", "two", "", "-1", "003"})
        EXPECT_EQ(ErrorOf({"--scale", bad}),
                  std::string("--scale needs a whole number from 1 to 16, not '") + bad + "'");
    EXPECT_EQ(ErrorOf({"--scale=16"}), "(accepted)");
    // --s still means --sound-file, as before the window's options came.
    EXPECT_EQ(ParseCommandLine({"--s", "a.wav"}).soundFile, "a.wav");
    // "--sc" begins both --scale and --screenshot, and it is reported as unknown rather than
    // resolved to either.
    EXPECT_EQ(ErrorOf({"--sc", "2"}), "unknown option '--sc'");
}

TEST(WindowCommandLine, HelpListsTheWindowsOptions) {
    std::string usage = UsageText();
    for (const char* option : {"--window", "--scale N", "--screenshot FILE.png", "VELMOR_DISPLAY=window"})
        EXPECT_NE(usage.find(option), std::string::npos) << option;
}

}  // namespace
}  // namespace velmor
