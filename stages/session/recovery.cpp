/*
 * Keeps an unsaved session as a recovery file under the first free name from RECOVERY.VSN through
 * RECOVER9.VSN. SaveRecoveryFile tries only the current folder; KeepUnsavedWork falls back to a
 * given other folder, creating it if needed. Success marks the session saved, so a later call
 * finds no unsaved work and writes nothing. The remaining helpers derive the user's data folder
 * and a recovery folder under it that mirrors the working folder's absolute path, and
 * KeptWorkNotice turns the outcome into one terminal line.
 */
#include "stages/session/recovery.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/files/files.h"
#include "platform/shown_text.h"
#include "stages/session/session_format.h"

namespace velmor {
namespace {

// A session with no goal, criteria, assets or ideas holds no work that could be lost.
bool HoldsWork(const Session& s) {
    // Only the persistent part counts: tags or scores alone are not work worth keeping.
    return !s.goal.empty() || s.criterionCount > 0 || s.tangibleCount > 0 || s.intangibleCount > 0 || s.ideaCount > 0;
}

struct Attempt {
    std::optional<std::string> file;
    std::string problem;  // why the folder did not take the work
};

// Writes the session under the first free recovery name in the folder ("" for the current one),
// claimed so that Velmors stopped at the same moment in one folder each keep their own.
Attempt WriteRecoveryFileIn(const Session& session, const std::string& folder) {
    // The folder as it appears in problem messages, shortened by ShownText for paths.
    std::string where = folder.empty() ? "the current directory" : ShownText(folder, kShownPathCharacters);
    NewFile file = WriteNewFile(folder, RecoveryFileNames(), SessionFileText(session));
    if (file.name) return {file.name, ""};
    // EEXIST is taken to mean every one of the ten names already exists.
    if (file.error == EEXIST)
        return {std::nullopt, "RECOVERY.VSN and RECOVER1.VSN to RECOVER9.VSN are all taken in " + where};
    return {std::nullopt, "cannot write in " + where + ": " + std::strerror(file.error)};
}

Attempt WriteRecoveryFileInOwnFolder(const Session& session, const std::string& folder) {
    // An empty folder means UserDataFolder found no HOME or absolute XDG_DATA_HOME.
    if (folder.empty()) return {std::nullopt, "there is no data folder of the user's to write in"};
    std::error_code error;
    // create_directories also creates missing parents, and an existing folder is not an error.
    std::filesystem::create_directories(folder, error);
    if (error) return {std::nullopt, "cannot make " + ShownText(folder, kShownPathCharacters) + ": " + error.message()};
    return WriteRecoveryFileIn(session, folder);
}

}  // namespace

std::vector<std::string> RecoveryFileNames() {
    std::vector<std::string> names{"RECOVERY.VSN"};
    // The nine numbered names follow RECOVERY.VSN, making ten in all, and WriteNewFile tries them
    // in this order.
    for (char n = '1'; n <= '9'; ++n) names.push_back(std::string("RECOVER") + n + ".VSN");
    return names;
}

bool HoldsUnsavedWork(const Session& session) { return !session.sessionSaved && HoldsWork(session); }

std::optional<std::string> SaveRecoveryFile(App& app) {
    if (!HoldsUnsavedWork(app.session)) return std::nullopt;
    Attempt here = WriteRecoveryFileIn(app.session, "");
    if (here.file) app.session.sessionSaved = true;
    return here.file;
}

KeptWork KeepUnsavedWork(App& app, const std::string& otherFolder) {
    if (!HoldsUnsavedWork(app.session)) return {};
    Attempt here = WriteRecoveryFileIn(app.session, "");
    if (!here.file) {
        Attempt there = WriteRecoveryFileInOwnFolder(app.session, otherFolder);
        // Both reasons are joined, such as "... all taken in the current directory; cannot make
        // ...".
        if (!there.file) return {std::nullopt, here.problem + "; " + there.problem};
        here = there;
    }
    app.session.sessionSaved = true;
    return {here.file, ""};
}

std::string UserDataFolder(const char* xdgDataHome, const char* home) {
    // A relative XDG_DATA_HOME is to be ignored.
    if (xdgDataHome != nullptr && xdgDataHome[0] == '/') return std::string(xdgDataHome) + "/velmor";
    // Used when XDG_DATA_HOME is unset or relative.
    if (home != nullptr && home[0] != '\0') return std::string(home) + "/.local/share/velmor";
    return "";
}

std::string RecoveryFolderFor(const std::string& dataFolder, const std::string& folder) {
    if (dataFolder.empty() || folder.empty() || folder[0] != '/') return "";
    // Example: data folder "/d" and folder "/w/x" give "/d/recovery/w/x", while folder "/" gives
    // "/d/recovery"; a relative or empty folder gets no recovery folder.
    return dataFolder + "/recovery" + (folder == "/" ? "" : folder);
}

std::string KeptWorkNotice(const KeptWork& kept) {
    if (kept.file) return "velmor: your unsaved work is kept in " + ShownText(*kept.file, kShownPathCharacters) + "\n";
    if (!kept.whyLost.empty()) return "velmor: your unsaved work could not be kept: " + kept.whyLost + "\n";
    // Empty when there was no unsaved work, since then neither a file nor a reason is set.
    return "";
}

}  // namespace velmor
