/*
 * Drives the command-line parser through its entry points and checks three things: the fields of
 * the parsed CommandLine, the exact text of each UsageError, and the helpers that weigh a parsed
 * option against an environment value. Two local wrappers call ParseCommandLine: one returns the
 * result, and the other returns either the refusal text or the marker "(accepted)", so accepted
 * and refused inputs can share one table. PaletteOf, DataDirectory and PrinterDestination take the
 * parsed options first and an environment string second, and that string may be null. Each test
 * parses afresh, so no state passes between tests.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

namespace velmor {
namespace {

// Lets any UsageError escape, so a test that calls this on a bad command line fails with that
// exception.
CommandLine Parse(std::vector<std::string> arguments) { return ParseCommandLine(arguments); }

// Only UsageError is caught; any other exception propagates and fails the test, and success yields
// "(accepted)" so table rows can expect it.
std::string ErrorOf(std::vector<std::string> arguments) {
    try {
        ParseCommandLine(arguments);
    } catch (const UsageError& error) {
        return error.what();
    }
    return "(accepted)";
}

// An unset name (a false optional) must stay distinct from an empty one, which the equals-sign
// rows below produce.
TEST(CommandLine, NoArgumentsMeansTheDefaults) {
    CommandLine c = Parse({});
    EXPECT_FALSE(c.firstName);
    EXPECT_FALSE(c.lastName);
    EXPECT_EQ(c.dataDir, "");
    EXPECT_EQ(c.sound, SoundMode::Auto);
    EXPECT_FALSE(c.palette);
    EXPECT_EQ(c.soundFile, "");
    EXPECT_FALSE(c.help);
    EXPECT_FALSE(c.version);
}

// The whole next argument is taken as the value even when it contains spaces or starts with
// dashes, and only the first equals sign splits option from value.
TEST(CommandLine, ValuesFollowTheOptionOrAnEqualsSign) {
    CommandLine c =
        Parse({"--first-name", "Ann", "--last-name=Lee Smith", "--data-dir=/opt/v", "--sound-file", "a.wav"});
    EXPECT_EQ(c.firstName, "Ann");
    EXPECT_EQ(c.lastName, "Lee Smith");
    EXPECT_EQ(c.dataDir, "/opt/v");
    EXPECT_EQ(c.soundFile, "a.wav");
    EXPECT_EQ(Parse({"--folder", "~/Velmor"}).folder, "~/Velmor");
    EXPECT_EQ(Parse({}).folder, "");
    EXPECT_EQ(Parse({"--first-name="}).firstName, "");           // an empty name is a name
    EXPECT_EQ(Parse({"--first-name", "--x"}).firstName, "--x");  // a value may start with dashes
    EXPECT_EQ(Parse({"--first-name=a=b"}).firstName, "a=b");
    EXPECT_EQ(Parse({"--first-name", "A", "--first-name", "B"}).firstName, "B");  // the last one counts
}

// A prefix such as "--he", "--v" or "--first" resolves to the one option it begins, and a trailing
// "--" ends option parsing without undoing what came before.
TEST(CommandLine, FlagsAndUnambiguousAbbreviations) {
    EXPECT_EQ(Parse({"--no-sound"}).sound, SoundMode::Off);
    EXPECT_TRUE(Parse({"--help"}).help);
    EXPECT_TRUE(Parse({"--version"}).version);
    EXPECT_TRUE(Parse({"--he"}).help);
    EXPECT_TRUE(Parse({"--v"}).version);
    EXPECT_EQ(Parse({"--first", "Bo"}).firstName, "Bo");
    EXPECT_EQ(Parse({"--no-sound", "--"}).sound, SoundMode::Off);
}

TEST(CommandLine, BadCommandLinesAreRefusedWithTheReason) {
    struct Case {
        std::vector<std::string> arguments;
        std::string message;
    };
    // "--=x" is refused under the name before the equals sign, here just "--". "--pal" and "--fo"
    // are refused, so those options must be spelled out in full. The sound conflicts name the
    // option exactly as typed, whether "--sound" or "--no-sound".
    const Case cases[] = {
        {{"--colour"}, "unknown option '--colour'"},
        {{"-x"}, "unknown option '-x'"},
        {{"--"}, "(accepted)"},
        {{"--", "extra"}, "unexpected argument 'extra'"},
        {{"file.vsn"}, "unexpected argument 'file.vsn'"},
        {{"--=x"}, "unknown option '--'"},
        {{"--first-name"}, "option '--first-name' needs a value: --first-name NAME"},
        {{"--no-sound=yes"}, "option '--no-sound' takes no value"},
        {{"--s", "a.wav"}, "(accepted)"},
        {{"--pal", "vga"}, "unknown option '--pal'"},  // spelled out, as every option added later
        {{"--fo", "x"}, "unknown option '--fo'"},      // --f still stands for --first-name
        {{"--folder"}, "option '--folder' needs a value: --folder DIR"},
        {{"--sound", "loud"}, "--sound takes auto, device, bell or off, not 'loud'"},
        {{"--sound=off", "--sound-file", "a.wav"}, "--sound and --sound-file cannot be used together"},
        {{"--palette", "ega"}, "--palette takes vga or terminal, not 'ega'"},
        {{"--no-sound", "--sound-file", "a.wav"}, "--no-sound and --sound-file cannot be used together"},
    };
    // The first argument is streamed into the failure message so that a failing row can be told
    // apart.
    for (const auto& c : cases) EXPECT_EQ(ErrorOf(c.arguments), c.message) << c.arguments.front();
}

// What was typed is echoed with its control bytes escaped and cut short, so that a message can
// neither command the terminal nor fill it.
TEST(CommandLine, RefusedValuesAreEchoedEscapedAndCut) {
    // Control bytes appear as \x followed by two upper-case hex digits, and the quotes around the
    // value stay in place.
    EXPECT_EQ(ErrorOf({"--sound", "\033]2;owned\007"}),
              "--sound takes auto, device, bell or off, not '\\x1B]2;owned\\x07'");
    // The option name itself is escaped as well, not only values.
    EXPECT_EQ(ErrorOf({"--\033[2J"}), "unknown option '--\\x1B[2J'");
    EXPECT_EQ(ErrorOf({"extra\r"}), "unexpected argument 'extra\\x0D'");
    // A value of 1 << 20 bytes keeps its first 60 characters followed by "...".
    std::string huge(1 << 20, 'z');
    EXPECT_EQ(ErrorOf({"--palette", huge}), "--palette takes vga or terminal, not '" + std::string(60, 'z') + "...'");
    try {
        // The environment value goes through the same escaping, but the message names
        // VELMOR_PALETTE instead of an option.
        PaletteOf(Parse({}), "\033[31m");
        ADD_FAILURE() << "accepted";
    } catch (const UsageError& error) {
        EXPECT_STREQ(error.what(), "VELMOR_PALETTE takes vga or terminal, not '\\x1B[31m'");
    }
}

TEST(CommandLine, HelpListsEveryOption) {
    std::string usage = UsageText();
    // The config file's name and the Alt key substitutes must also appear in the usage text, not
    // only the options.
    for (const char* option : {"--first-name NAME", "--last-name NAME", "--data-dir DIR", "--no-sound", "--sound MODE",
                               "--palette NAME", "--sound-file FILE.wav", "Alt-1 for F1", "Alt-2 for Ctrl-F1",
                               "--folder DIR", "--printer DEST", "--help", "--version", "velmor.conf"})
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    // The loop relies on the usage text ending in a newline. The last find then lands on it and
    // start reaches size(); otherwise end would be npos and the measured length huge.
    for (size_t start = 0, end; start < usage.size(); start = end + 1) {
        end = usage.find('\n', start);
        EXPECT_LE(end - start, 80u) << usage.substr(start, end - start);
    }
    // rfind starting at position 0 can only match at index 0, so this checks that the version text
    // begins with "velmor ".
    EXPECT_EQ(VersionText().rfind("velmor ", 0), 0u);
}

// In the last row a later --sound overrides an earlier --no-sound, so the two options act on one
// setting and the last one wins.
TEST(CommandLine, SoundModesByNameAndNoSoundAsOff) {
    struct Case {
        std::vector<std::string> arguments;
        SoundMode mode;
    };
    // clang-format off
    const Case cases[] = {
        {{"--sound", "auto"}, SoundMode::Auto},  {{"--sound=device"}, SoundMode::Device},
        {{"--sound", "bell"}, SoundMode::Bell},  {{"--sound", "off"}, SoundMode::Off},
        {{"--no-sound"}, SoundMode::Off},        {{"--no-sound", "--sound", "bell"}, SoundMode::Bell},
    };
    // clang-format on
    for (const auto& c : cases) EXPECT_EQ(Parse(c.arguments).sound, c.mode) << c.arguments.back();
}

// The option wins over the environment. An empty or null environment falls back to Vga, and
// matching is case-sensitive, so "Vga" is refused.
TEST(CommandLine, PaletteFromTheOptionElseTheEnvironmentElseVga) {
    EXPECT_EQ(PaletteOf(Parse({"--palette", "terminal"}), "vga"), PaletteMode::Terminal);
    EXPECT_EQ(PaletteOf(Parse({"--palette=vga"}), "terminal"), PaletteMode::Vga);
    EXPECT_EQ(PaletteOf(Parse({}), "terminal"), PaletteMode::Terminal);
    EXPECT_EQ(PaletteOf(Parse({}), ""), PaletteMode::Vga);
    EXPECT_EQ(PaletteOf(Parse({}), nullptr), PaletteMode::Vga);
    EXPECT_THROW(PaletteOf(Parse({}), "Vga"), UsageError);
}

TEST(CommandLine, DataDirectoryFromTheOptionElseTheEnvironment) {
    EXPECT_EQ(DataDirectory(Parse({"--data-dir", "/a"}), "/b"), "/a");
    EXPECT_EQ(DataDirectory(Parse({}), "/b"), "/b");
    // With neither option nor environment, the result is an empty string rather than a built-in
    // path.
    EXPECT_EQ(DataDirectory(Parse({}), nullptr), "");
}

TEST(CommandLine, PrinterFromTheOptionElseTheEnvironmentElseTheCupsDefault) {
    EXPECT_EQ(PrinterDestination(Parse({"--printer", "file:out.prn"}), "none"), "file:out.prn");
    EXPECT_EQ(PrinterDestination(Parse({"--printer=/dev/lp0"}), nullptr), "/dev/lp0");
    // Giving the option with an empty value still overrides the environment, so the option's
    // presence counts, not its value.
    EXPECT_EQ(PrinterDestination(Parse({"--printer="}), "none"), "");  // asked for the CUPS default
    EXPECT_EQ(PrinterDestination(Parse({"--pr", "office"}), nullptr), "office");
    EXPECT_EQ(PrinterDestination(Parse({}), "none"), "none");
    EXPECT_EQ(PrinterDestination(Parse({}), nullptr), "");
}

}  // namespace
}  // namespace velmor
