/*
 * Gathers the recovery files, looking first in the current folder and then in the recovery folder,
 * and tells of them in one warning over the main screen. Files found here are opened by bare name.
 * Those from the recovery folder are opened by full path and shown with kKeptElsewhereMark before
 * the name.
 */
#include "stages/session/earlier_work.h"

#include <filesystem>
#include <system_error>

#include "platform/files/file_names.h"
#include "stages/session/recovery.h"
#include "stages/shared/warn.h"

namespace velmor {
namespace {

bool IsFile(const std::string& path) {
    std::error_code ignored;
    // The error_code overload makes a missing or unreadable path count as "not a file" rather than
    // throw.
    return std::filesystem::is_regular_file(path, ignored);
}

std::vector<ListedSessionFile> RecoveryFilesHere() {
    std::vector<ListedSessionFile> out;
    for (const std::string& name : RecoveryFileNames())
        if (IsFile(name)) out.push_back({name, FileNameAsShown(name)});
    return out;
}

WarningLines EarlierWorkLines(const std::vector<ListedSessionFile>& files, bool firstHere) {
    // files is never empty here, because TellOfEarlierWork returns before calling this on an empty
    // list.
    std::string first = files.front().shown;
    // With three files the third line reads "<first> and 2 more." and the last one "to open them."
    size_t more = files.size() - 1;
    return {"Work that an earlier run had not",
            firstHere ? "saved is kept in this folder:" : "saved is kept in your data folder:",
            more == 0 ? first + "." : first + " and " + std::to_string(more) + " more.",
            "Choose \"Load previous session\"", more == 0 ? "to open it." : "to open them."};
}

}  // namespace

std::vector<ListedSessionFile> RecoveryFilesKeptElsewhere(const std::string& recoveryFolder) {
    std::vector<ListedSessionFile> out;
    if (recoveryFolder.empty()) return out;
    for (const std::string& name : RecoveryFileNames()) {
        std::string path = recoveryFolder + "/" + name;
        if (IsFile(path)) out.push_back({path, kKeptElsewhereMark + FileNameAsShown(name)});
    }
    return out;
}

void TellOfEarlierWork(App& app) {
    std::vector<ListedSessionFile> files = RecoveryFilesHere();
    // The current folder's files come first in the list, so whether any were found decides which
    // folder the message names for the first file.
    bool firstHere = !files.empty();
    for (ListedSessionFile& kept : RecoveryFilesKeptElsewhere(app.settings.recoveryFolder))
        files.push_back(std::move(kept));
    if (files.empty()) return;
    Warn(app, EarlierWorkLines(files, firstHere));
}

}  // namespace velmor
