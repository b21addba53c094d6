/*
 * Works out the user's first and last names, as code page 437, from four sources in order: the
 * command line, the config file, the passwd entry and the login name. UserNamesOfThisUser gathers
 * the raw sources from the environment and the system and hands them to ResolveUserNames.
 * ResolveUserNames picks each field from the command line or the config file, and falls back on
 * the account only when neither source set any name. Explicit names that are too long raise
 * SettingsError, while account names are cut to fit. A missing config file is skipped, but an
 * unreadable file or a bad line throws SettingsError.
 */
#include "app/user_names.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "platform/cp437.h"
#include "platform/files/files.h"
#include "platform/shown_text.h"
#include "platform/terminal/utf8_to_cp437.h"

namespace velmor {
namespace {

constexpr std::string_view kBlanks = " \t\r";

std::string_view Trimmed(std::string_view text) {
    size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    size_t last = text.find_last_not_of(kBlanks);
    // For example, "  Ann \t" gives first 2 and last 4, so the result is substr(2, 3), which is
    // "Ann"; an all-blank text gives an empty view.
    return text.substr(first, last - first + 1);
}

UserNames Converted(const ExplicitNames& names) {
    return {Utf8ToCp437(names.first.value_or("")), Utf8ToCp437(names.last.value_or(""))};
}

// The 1 counts the space between the names, so even an empty last name adds it: "Ann" and "" give
// 4.
size_t FullLength(const UserNames& names) { return names.first.size() + 1 + names.last.size(); }

// Splits a full name at its first blank.
UserNames SplitFullName(std::string_view fullName) {
    std::string_view name = Trimmed(fullName);
    size_t blank = name.find_first_of(kBlanks);
    if (blank == std::string_view::npos) return {Utf8ToCp437(name), ""};
    // The rest is trimmed so that extra blanks between the names are dropped: "Mary  Ann Lee"
    // gives "Mary" and "Ann Lee".
    return {Utf8ToCp437(name.substr(0, blank)), Utf8ToCp437(Trimmed(name.substr(blank)))};
}

void ShortenToFit(UserNames& names) {
    while (FullLength(names) > kMaxFullNameLength && !names.last.empty()) names.last.pop_back();
    if (FullLength(names) > kMaxFullNameLength) names.first.resize(kMaxFullNameLength - 1);
}

// A config file holds two short lines; this is far more than any real one needs.
constexpr size_t kMaxConfigFileBytes = 64 * 1024;

// The file's text; none when there is no such file. Only a plain file is read, and only so far:
// a folder, a pipe, a device or a huge file is refused.
std::optional<std::string> ReadConfigText(const std::string& path) {
    FileContents contents = ReadWholeFile(path, kMaxConfigFileBytes);
    // ENOENT, or ENOTDIR for a path through a plain file, counts as no file, so the defaults
    // apply; every other failure stops the run with a message naming the path.
    if (contents.bytes) return std::move(contents.bytes);
    std::string shown = ShownText(path, kShownPathCharacters);
    switch (contents.error) {
        case ENOENT:
        case ENOTDIR: return std::nullopt;
        case EINVAL: throw SettingsError("cannot read " + shown + ": it is not a plain file");
        case EFBIG:
            throw SettingsError("cannot read " + shown + ": it is larger than " +
                                std::to_string(kMaxConfigFileBytes / 1024) + " KB, more than a config file holds");
        default: throw SettingsError("cannot read " + shown + ": " + std::strerror(contents.error));
    }
}

}  // namespace

ExplicitNames ParseConfigFile(std::string_view text, const std::string& fileName) {
    ExplicitNames names;
    int lineNumber = 0;
    std::istringstream lines{std::string(text)};
    for (std::string raw; std::getline(lines, raw);) {
        ++lineNumber;
        std::string_view line = Trimmed(raw);
        // Skipped lines are still counted, so each message gives the line number as it stands in
        // the file.
        if (line.empty() || line.front() == '#') continue;
        std::string where = ShownText(fileName, kShownPathCharacters) + ", line " + std::to_string(lineNumber) + ": ";
        size_t equals = line.find('=');
        if (equals == std::string_view::npos) throw SettingsError(where + "expected a setting such as first_name=Ann");
        std::string_view key = Trimmed(line.substr(0, equals));
        // Only the first '=' splits the line, so a value may contain '='. A repeated key keeps its
        // last value. An empty value still counts as set, which makes any() true.
        std::string value(Trimmed(line.substr(equals + 1)));
        if (key == "first_name") {
            names.first = value;
        } else if (key == "last_name") {
            names.last = value;
        } else {
            throw SettingsError(where + "unknown setting '" + ShownText(key) + "' (known: first_name, last_name)");
        }
    }
    return names;
}

std::string ConfigFilePath(const char* xdgConfigHome, const char* home) {
    std::string base;
    // A relative XDG_CONFIG_HOME is ignored as if it were unset; HOME only has to be non-empty.
    if (xdgConfigHome != nullptr && xdgConfigHome[0] == '/') {
        base = xdgConfigHome;
    } else if (home != nullptr && home[0] != '\0') {
        base = std::string(home) + "/.config";
    } else {
        return {};
    }
    return base + "/velmor/velmor.conf";
}

std::string FullNameOfGecos(std::string_view gecos, std::string_view login) {
    // With no comma, find gives npos and the whole field is kept. For example, "& Smith,Room 1"
    // with login "ann" becomes "Ann Smith".
    std::string_view field = gecos.substr(0, gecos.find(','));
    std::string capitalised(login);
    if (!capitalised.empty()) capitalised[0] = static_cast<char>(UpperAscii(static_cast<uint8_t>(capitalised[0])));
    std::string out;
    for (char c : field) out += c == '&' ? capitalised : std::string(1, c);
    return std::string(Trimmed(out));
}

UserNames ResolveUserNames(const ExplicitNames& commandLine, const ExplicitNames& configFile,
                           std::string_view accountFullName, std::string_view loginName) {
    // Each field is chosen on its own: --first-name Bob with the config file's last_name=Lee gives
    // Bob Lee.
    ExplicitNames chosen{commandLine.first ? commandLine.first : configFile.first,
                         commandLine.last ? commandLine.last : configFile.last};
    if (chosen.any()) {
        UserNames names = Converted(chosen);
        // The length is measured on the converted text, the same as the screen shows.
        if (FullLength(names) > kMaxFullNameLength)
            throw SettingsError("the name '" + ShownText(chosen.first.value_or("") + " " + chosen.last.value_or("")) +
                                "' is too long: first and last name together may have at most " +
                                std::to_string(kMaxFullNameLength - 1) + " characters");
        return names;
    }
    UserNames names =
        Trimmed(accountFullName).empty() ? UserNames{Utf8ToCp437(loginName), ""} : SplitFullName(accountFullName);
    ShortenToFit(names);
    return names;
}

UserNames UserNamesOfThisUser(const CommandLine& commandLine) {
    ExplicitNames fromCommandLine{commandLine.firstName, commandLine.lastName};
    ExplicitNames fromConfig;
    std::string path = ConfigFilePath(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
    if (!path.empty()) {
        // Only an existing file is parsed, and its SettingsError reaches the caller.
        if (auto text = ReadConfigText(path)) fromConfig = ParseConfigFile(*text, path);
    }
    std::string fullName;
    std::string login;
    // getpwuid may return null, and either field may be null; in those cases the names stay empty.
    if (const passwd* account = getpwuid(getuid())) {
        login = account->pw_name != nullptr ? account->pw_name : "";
        fullName = FullNameOfGecos(account->pw_gecos != nullptr ? account->pw_gecos : "", login);
    }
    // USER is consulted only when the passwd entry gave no login name.
    if (login.empty() && std::getenv("USER") != nullptr) login = std::getenv("USER");
    return ResolveUserNames(fromCommandLine, fromConfig, fullName, login);
}

}  // namespace velmor
