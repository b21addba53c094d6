#pragma once
// Session and report files in the current directory: listing them, testing for them, reading
// them whole and writing them so that a failure never leaves a half-written file behind.
#include <cstdint>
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

enum class FileProblem { DiskFull, WriteProtected, NameRejected, Other };
// What a failed write, create or rename means to the user.
FileProblem ProblemOf(int errnoValue);

// A whole file's bytes, or the errno of the failure (EFBIG when it is larger than maxBytes,
// EINVAL when it is not a plain file).
struct FileContents {
    std::optional<std::string> bytes;
    int error = 0;
};
FileContents ReadWholeFile(const std::string& name, size_t maxBytes);

// Writes a file in place of any old one of the same name: the bytes go to a temporary file in
// the same directory, which is flushed to the disk and renamed over the old file only by
// commit(). Until then, and after any failure, the old file stays whole; a file that is
// destroyed without commit() removes its temporary file. A name that is a symbolic link is
// written through to the link's target, in the target's folder. Temporary files that a killed
// save left in the folder are removed first.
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

private:
    bool fail(int errnoValue);
    void discard();

    std::string name_;
    std::string tempName_;
    int fd_ = -1;
    int error_ = 0;
};

}  // namespace velmor
