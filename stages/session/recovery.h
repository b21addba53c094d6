#pragma once
#include <optional>
#include <string>
#include <vector>

#include "stages/run/app.h"

namespace velmor {

// The names recovery files take, in the order they are taken: RECOVERY.VSN, then RECOVER1.VSN
// to RECOVER9.VSN.
std::vector<std::string> RecoveryFileNames();

// True when the session holds work (a goal, criteria, assets or ideas) that is not saved.
bool HoldsUnsavedWork(const Session& session);

// When the session holds unsaved work, writes it safely to RECOVERY.VSN in the current directory
// (RECOVER1.VSN to RECOVER9.VSN when that exists), each name claimed exclusively so that runs
// stopped together never take the same one. Returns the name written, if any.
std::optional<std::string> SaveRecoveryFile(App& app);

// Where unsaved work went when the program was stopped.
struct KeptWork {
    std::optional<std::string> file;  // the recovery file that holds it
    std::string whyLost;              // when there was work and no place took it: why
};

// Keeps unsaved work as SaveRecoveryFile does, and when the current directory cannot take it
// (read-only, full, every recovery name taken), in `otherFolder`, made if need be.
KeptWork KeepUnsavedWork(App& app, const std::string& otherFolder);

// The user's own data folder for Velmor: $XDG_DATA_HOME/velmor, else ~/.local/share/velmor;
// empty when neither is known. Either argument may be null.
std::string UserDataFolder(const char* xdgDataHome, const char* home);

// Where the work of a run in `folder` (an absolute path) goes when that folder cannot take it:
// the folder's own place under the data folder's "recovery" (.../velmor/recovery/home/ann/shop),
// so that a later run in the same folder finds it. Empty when either is unknown.
std::string RecoveryFolderFor(const std::string& dataFolder, const std::string& folder);

// What standard error says about unsaved work; empty when there was none.
std::string KeptWorkNotice(const KeptWork& kept);

}  // namespace velmor
