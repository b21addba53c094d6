#pragma once
// The folder Velmor works in (--folder): the desktop entry gives Velmor a folder of its own for
// sessions, reports and recovery files, which a user finds in a file manager, instead of
// wherever the desktop starts programs.
#include <string>

namespace velmor {

// The path with a leading "~/" (or a lone "~") taken as the home folder `home` (may be null or
// empty: then the path stays as it is).
std::string WithHomeFolder(const std::string& path, const char* home);

// Makes the folder if it does not exist yet and makes it the current one. Throws SettingsError
// ("cannot work in the folder ...: why").
void EnterWorkFolder(const std::string& path);

}  // namespace velmor
