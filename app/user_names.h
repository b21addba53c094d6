#pragma once
// Where the user's names come from: --first-name and --last-name, else the config file's
// first_name= and last_name=, else the account's full name (its first word is the first name,
// the rest the last name), else the login name as the first name. Names are turned from UTF-8
// into code page 437, the program's own text.
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "app/command_line.h"

namespace velmor {

struct UserNames {
    std::string first;  // code page 437
    std::string last;
    friend bool operator==(const UserNames&, const UserNames&) = default;
};

// The names the user set explicitly, on the command line or in the config file (UTF-8).
struct ExplicitNames {
    std::optional<std::string> first;
    std::optional<std::string> last;
    bool any() const { return first || last; }
};

// A setting that cannot be used; the message says why, for "velmor: <message>".
struct SettingsError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The main screen's name box, centred on column 58, reaches column 80 with this many
// characters of "first last".
constexpr size_t kMaxFullNameLength = 41;

// The config file's names; fileName is used in messages. Throws SettingsError for a line that
// is not a setting or names an unknown one.
ExplicitNames ParseConfigFile(std::string_view text, const std::string& fileName);
// $XDG_CONFIG_HOME/velmor/velmor.conf, with ~/.config when XDG_CONFIG_HOME is unset, empty or
// relative; empty when neither is known.
std::string ConfigFilePath(const char* xdgConfigHome, const char* home);
// The full name of a passwd GECOS field: the text before the first comma, with "&" standing
// for the login name capitalised.
std::string FullNameOfGecos(std::string_view gecos, std::string_view login);

// The names from the sources in order. Explicit names longer than the main screen can show
// are refused (SettingsError); the account's are shortened to fit.
UserNames ResolveUserNames(const ExplicitNames& commandLine, const ExplicitNames& configFile,
                           std::string_view accountFullName, std::string_view loginName);

// Reads the config file and the account from the system and resolves the names.
UserNames UserNamesOfThisUser(const CommandLine& commandLine);

}  // namespace velmor
