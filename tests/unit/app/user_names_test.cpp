/*
 * Checks how the user's first and last names are chosen from four sources: the command line, the
 * config file, the account's full name and the login name, taken in that order. The two explicit
 * sources are ExplicitNames with optional fields, while the account and login are plain strings.
 * ResolveUserNames merges them into a UserNames pair converted to code page 437. It throws
 * SettingsError when names the user supplied are too long, but shortens an account name instead.
 * ParseConfigFile, ConfigFilePath and FullNameOfGecos, which supply those inputs, are tested
 * separately.
 */
#include "app/user_names.h"

#include <gtest/gtest.h>

namespace velmor {
namespace {

// Both fields are unset, so a source given as kNone names no one.
const ExplicitNames kNone{};

// The explicit sources merge field by field, and a set field wins even when empty, as the last row
// shows. The account name is used only when neither explicit source sets any field. It is trimmed
// and split at the first run of blanks, so "  Mary Ann van Dyke " gives "Mary" and "Ann van Dyke".
// A blank account falls back to the login as the first name.
TEST(UserNames, ComeFromTheFirstSourceThatNamesTheUser) {
    struct Case {
        const char* what;
        ExplicitNames commandLine;
        ExplicitNames config;
        const char* account;
        const char* login;
        UserNames expected;
    };
    // clang-format off
    const Case cases[] = {
        {"command line", {"Ann", "Lee"}, {"Bo", "Berg"}, "Cy Dahl", "cy", {"Ann", "Lee"}},
        {"command line, first name only", {"Ann", {}}, kNone, "Cy Dahl", "cy", {"Ann", ""}},
        {"command line over config, field by field", {"Ann", {}}, {"Bo", "Berg"}, "", "cy", {"Ann", "Berg"}},
        {"config file", kNone, {"Bo", "Berg"}, "Cy Dahl", "cy", {"Bo", "Berg"}},
        {"account", kNone, kNone, "Cy Dahl", "cy", {"Cy", "Dahl"}},
        {"account, several words", kNone, kNone, "  Mary Ann van Dyke ", "m", {"Mary", "Ann van Dyke"}},
        {"account, one word", kNone, kNone, "Cher", "c", {"Cher", ""}},
        {"login name", kNone, kNone, "", "cy", {"cy", ""}},
        {"blank account name", kNone, kNone, "   ", "cy", {"cy", ""}},
        {"nothing at all", kNone, kNone, "", "", {"", ""}},
        {"empty names on purpose", {"", ""}, kNone, "Cy Dahl", "cy", {"", ""}},
    };
    // clang-format on
    for (const auto& c : cases)
        EXPECT_EQ(ResolveUserNames(c.commandLine, c.config, c.account, c.login), c.expected) << c.what;
}

// Letters that code page 437 holds map to their byte; others are transliterated to a plain letter,
// and one name may mix both.
TEST(UserNames, BecomeCodePage437) {
    EXPECT_EQ(ResolveUserNames({"Zoë", "Müller"}, kNone, "", ""), (UserNames{"Zo\x89", "M\x81ller"}));
    EXPECT_EQ(ResolveUserNames(kNone, kNone, "José Núñez", "j"), (UserNames{"Jos\x82", "N\243\244ez"}));
    // Letters code page 437 lacks, transliterated, whether from the account or the command line.
    EXPECT_EQ(ResolveUserNames(kNone, kNone, "Łukasz Wiśniewski", "lw"), (UserNames{"Lukasz", "Wisniewski"}));
    EXPECT_EQ(ResolveUserNames({"Řehoř", "Dvořák"}, kNone, "", ""), (UserNames{"Rehor", "Dvor\240k"}));
}

TEST(UserNames, TooLongForTheNameBox) {
    std::string forty(40, 'a');
    // "first last" of 41 characters fits the box (columns 36 to 80); 42 do not.
    EXPECT_EQ(ResolveUserNames({forty.substr(0, 20), forty.substr(0, 20)}, kNone, "", "").first.size(), 20u);
    // 21 + 1 + 20 = 42 characters is one too many, and the name came from the user, so it is
    // refused rather than cut.
    EXPECT_THROW(ResolveUserNames({forty.substr(0, 21), forty.substr(0, 20)}, kNone, "", ""), SettingsError);
    // The config file counts as the user's doing too: a 41-character first name alone is refused.
    EXPECT_THROW(ResolveUserNames(kNone, {forty + "b", {}}, "", ""), SettingsError);
    // The account's name is not the user's doing: it is shortened instead.
    UserNames shortened = ResolveUserNames(kNone, kNone, "Alexandra " + forty, "x");
    EXPECT_EQ(shortened.first, "Alexandra");
    EXPECT_EQ(shortened.first.size() + 1 + shortened.last.size(), kMaxFullNameLength);
    // A single 80-letter word with no blank is still cut so that first name, one separator and
    // last name together make exactly the limit.
    UserNames oneLongWord = ResolveUserNames(kNone, kNone, forty + forty, "x");
    EXPECT_EQ(oneLongWord.first.size() + 1 + oneLongWord.last.size(), kMaxFullNameLength);
}

TEST(UserNames, TooLongNameIsToldWithTheLimit) {
    try {
        // 30 + 1 + 30 = 61 characters, well over, and the message must state the limit itself.
        ResolveUserNames({std::string(30, 'a'), std::string(30, 'b')}, kNone, "", "");
        FAIL() << "accepted";
    } catch (const SettingsError& error) {
        EXPECT_NE(std::string(error.what()).find("at most 40 characters"), std::string::npos) << error.what();
    }
}

TEST(ConfigFile, ReadsBothNamesWithCommentsAndBlanks) {
    // Blanks around keys and values are trimmed, including the carriage return of a CRLF ending.
    // Lines starting with "#" and blank lines are skipped.
    ExplicitNames names = ParseConfigFile("# my names\n\n  first_name = Ann Marie \r\nlast_name=Lee\n", "v.conf");
    EXPECT_EQ(names.first, "Ann Marie");
    EXPECT_EQ(names.last, "Lee");
    // A missing key leaves its field unset, while "first_name=" sets it to empty, and an empty
    // file sets nothing.
    EXPECT_FALSE(ParseConfigFile("last_name=Lee", "v.conf").first);
    EXPECT_EQ(ParseConfigFile("first_name=", "v.conf").first, "");
    EXPECT_FALSE(ParseConfigFile("", "v.conf").any());
}

TEST(ConfigFile, ABadLineIsToldWithItsNumber) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"first_name=Ann\nlastname Lee\n", "v.conf, line 2: expected a setting such as first_name=Ann"},
        {"\n\ncolour=red\n", "v.conf, line 3: unknown setting 'colour' (known: first_name, last_name)"},
    };
    for (const auto& c : cases) {
        try {
            ParseConfigFile(c.text, "v.conf");
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const SettingsError& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
}

TEST(ConfigFile, WhatALineHoldsIsEchoedEscapedAndCut) {
    struct Case {
        std::string text;
        std::string message;
    };
    // The key gets the same escaping and 60-character cut as command-line messages, and the list
    // of known keys follows it.
    const Case cases[] = {
        {"\033]2;owned\007=x\n", "v.conf, line 1: unknown setting '\\x1B]2;owned\\x07' (known: first_name, last_name)"},
        {std::string(1 << 20, 'k') + "=x\n",
         "v.conf, line 1: unknown setting '" + std::string(60, 'k') + "...' (known: first_name, last_name)"},
    };
    for (const auto& c : cases) {
        try {
            ParseConfigFile(c.text, "v.conf");
            ADD_FAILURE() << "accepted";
        } catch (const SettingsError& error) {
            EXPECT_EQ(error.what(), c.message);
        }
    }
}

TEST(ConfigFile, LivesUnderXdgConfigHomeElseDotConfig) {
    // XDG_CONFIG_HOME is used only when it is an absolute path. Null, empty or relative values
    // fall back to HOME/.config, and with neither the result is empty.
    EXPECT_EQ(ConfigFilePath("/x/cfg", "/home/a"), "/x/cfg/velmor/velmor.conf");
    EXPECT_EQ(ConfigFilePath(nullptr, "/home/a"), "/home/a/.config/velmor/velmor.conf");
    EXPECT_EQ(ConfigFilePath("", "/home/a"), "/home/a/.config/velmor/velmor.conf");
    EXPECT_EQ(ConfigFilePath("relative", "/home/a"), "/home/a/.config/velmor/velmor.conf");
    EXPECT_EQ(ConfigFilePath(nullptr, nullptr), "");
}

TEST(Gecos, FullNameIsTheFieldBeforeTheFirstComma) {
    // Only the text before the first comma counts. An "&" stands for the login with its first
    // letter capitalised, so "& Smith" with "bob" gives "Bob Smith".
    EXPECT_EQ(FullNameOfGecos("Ann Lee,Room 4,555-1234,,", "ann"), "Ann Lee");
    EXPECT_EQ(FullNameOfGecos("", "ann"), "");
    EXPECT_EQ(FullNameOfGecos(",,,", "ann"), "");
    EXPECT_EQ(FullNameOfGecos("& Smith", "bob"), "Bob Smith");
}

}  // namespace
}  // namespace velmor
