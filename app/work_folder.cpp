/*
 * Expands a leading tilde in a --folder path and makes the result the current directory, creating
 * any missing folders first; a failure in either step becomes a SettingsError.
 */
#include "app/work_folder.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "app/user_names.h"

namespace velmor {

std::string WithHomeFolder(const std::string& path, const char* home) {
    if (home == nullptr || home[0] == '\0') return path;
    if (path == "~") return home;
    // rfind at position 0 tests for the prefix, so "~ann/x" stays as it is.
    if (path.rfind("~/", 0) == 0) return std::string(home) + path.substr(1);
    return path;
}

void EnterWorkFolder(const std::string& path) {
    std::error_code error;
    std::filesystem::create_directories(path, error);
    if (error) throw SettingsError("cannot work in the folder " + path + ": " + error.message());
    if (chdir(path.c_str()) != 0)
        throw SettingsError("cannot work in the folder " + path + ": " + std::strerror(errno));
}

}  // namespace velmor
