#pragma once
// Where the pictures and the help file are found: the current directory first, then the
// --data-dir / VELMOR_DATA_DIR folder, then PREFIX/share/velmor for the program's own PREFIX/bin,
// then the installed data directory, then beside the build (a build tree's program only).
#include <optional>
#include <string>
#include <vector>

namespace velmor {

// PREFIX/share/velmor for a program at PREFIX/bin/NAME; empty when the path cannot be resolved.
std::string DataBesideProgram(const std::string& programPath);
// The folders searched, in order, for a run whose data folder setting is `dataDir` (may be empty).
std::vector<std::string> DataSearchPath(const std::string& dataDir);
// The first existing file named `name` (matched in any letter case when `anyCase`) along the path.
std::optional<std::string> FindDataFile(const std::string& name, const std::string& dataDir, bool anyCase = false);

}  // namespace velmor
