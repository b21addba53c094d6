#pragma once
// Work an earlier run could not save: the recovery files it left for this folder, in it or,
// where it could not take them, in the recovery folder kept for it (recovery.h). "Load previous
// session" lists both; the main screen tells of them once.
#include <string>
#include <vector>

#include "stages/run/app.h"

namespace velmor {

// A file the pick list of "Load previous session" offers.
struct ListedSessionFile {
    std::string path;   // to open it: a name in the current folder, or a path in the recovery folder
    std::string shown;  // as the pick list shows it (code page 437)
};

// What the pick list shows before the name of a file from the recovery folder, so that it is
// told from a file of the same name here.
constexpr char kKeptElsewhereMark = '~';

// The recovery files the recovery folder keeps for this folder, by their names.
std::vector<ListedSessionFile> RecoveryFilesKeptElsewhere(const std::string& recoveryFolder);

// Tells, over the main screen, which recovery file holds work of an earlier run and that "Load
// previous session" opens it; nothing when there is none.
void TellOfEarlierWork(App& app);

}  // namespace velmor
