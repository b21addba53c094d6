#pragma once
// Where the pictures and the help file are found: the current directory first, then the
// --data-dir / VELMOR_DATA_DIR folder, then the installed data directory, then beside the build.
#include <optional>
#include <string>
#include <vector>

namespace velmor {

// The folders searched, in order, for a run whose data folder setting is `dataDir` (may be empty).
std::vector<std::string> DataSearchPath(const std::string& dataDir);
// The first existing file named `name` (matched in any letter case when `anyCase`) along the path.
std::optional<std::string> FindDataFile(const std::string& name, const std::string& dataDir, bool anyCase = false);

}  // namespace velmor
