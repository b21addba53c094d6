#pragma once
// Session and report files in the current directory: listing them, testing for them, reading
// them whole and writing them so that a failure never leaves a half-written file behind.
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmor {

// The plain files of the current directory whose names match `pattern` ("*.VSN") in any letter
// case, in the order the directory gives them, each name as stored on disk. Directories,
// devices and hidden (dot) files are left out.
struct DirectoryListing {
    std::vector<std::string> names;
    int error = 0;  // 0 when the search ended normally, else the errno it ended with
};
DirectoryListing ListDirectory(const std::string& pattern);

// True when a file of that name exists and is not empty. An existing empty file is deleted and
// reported as absent, so that writing under its name needs no question.
bool FileExists(const std::string& name);

// What a failed write, create or rename means to the user. Removed: the temporary file of a save
// was taken away by another program before the save could finish; NothingReads: a pipe that no
// program reads from, or whose reader takes nothing.
enum class FileProblem { DiskFull, WriteProtected, NameRejected, Removed, NothingReads, Other };
FileProblem ProblemOf(int errnoValue);

// A whole file's bytes, or the errno of the failure (EFBIG when it is larger than maxBytes,
// EINVAL when it is not a plain file). The one reader of whole files, for the program and its
// tools alike; a file whose size has no limit of its own is read with none.
struct FileContents {
    std::optional<std::string> bytes;
    int error = 0;
};
constexpr size_t kAnyFileSize = std::numeric_limits<size_t>::max();
FileContents ReadWholeFile(const std::string& name, size_t maxBytes = kAnyFileSize);

// A save's bytes first go to a temporary file in the folder of the file they become, named
// ".velmor-save-XXXXXX" and locked by its writer for as long as it exists. Before a save makes
// its own, it removes the temporary files of that folder that nobody holds locked: those a killed
// save left behind. A writer's lock is seen by every process that shares the folder, in another
// PID namespace or on another machine alike, so a save in progress elsewhere is never disturbed.
class TempFile;

// Writes a file in place of any old one of the same name: the bytes go to a temporary file in
// the same directory, which is flushed to the disk and renamed over the old file only by
// commit(). Until then, and after any failure, the old file stays whole; a file that is
// destroyed without commit() removes its temporary file. A name that is a symbolic link is
// written through to the link's target, in the target's folder.
class AtomicFile {
public:
    explicit AtomicFile(std::string name);
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    bool write(std::string_view bytes);
    bool commit();
    // The errno of the first failure, 0 while all went well.
    int error() const { return error_; }
    // What the failure means to the user.
    FileProblem problem() const;

private:
    bool fail(int errnoValue);

    std::string name_;
    std::unique_ptr<TempFile> temp_;
    int error_ = 0;
    bool tempRemoved_ = false;  // another program took the temporary file away
};

// A new file holding `bytes` under the first of `names` (all in `folder`, "" for the current
// directory) that no file has yet. Each name is claimed exclusively: the finished file is linked
// into place, which fails when the name exists, so that programs writing at the same moment
// never take the same name and never overwrite each other. On a file system without links the
// name is created exclusively and written. `name` is the path taken; without it, `error` tells
// why (EEXIST: every name is taken).
struct NewFile {
    std::optional<std::string> name;
    int error = 0;
};
NewFile WriteNewFile(const std::string& folder, const std::vector<std::string>& names, std::string_view bytes);

}  // namespace velmor
