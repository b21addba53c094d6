#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <memory>
#include <string_view>

namespace velmor {
namespace {

struct DirCloser {
    void operator()(DIR* dir) const { closedir(dir); }
};

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

bool IsListedFile(int dirFd, const char* name, const std::string& pattern) {
    if (name[0] == '.') return false;  // hidden files, "." and ".."
    if (fnmatch(pattern.c_str(), name, FNM_CASEFOLD) != 0) return false;
    struct stat info {};
    return fstatat(dirFd, name, &info, 0) == 0 && S_ISREG(info.st_mode);
}

std::string FolderOf(const std::string& name) {
    auto slash = name.rfind('/');
    return slash == std::string::npos ? "." : name.substr(0, slash + 1);
}

// What a save writes: the file a symbolic link points to, so that the link stays a link; the
// name itself otherwise, or when the link leads nowhere.
std::string WrittenName(const std::string& name) {
    struct stat info {};
    if (lstat(name.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return name;
    std::unique_ptr<char, decltype(&free)> target(realpath(name.c_str(), nullptr), &free);
    return target ? std::string(target.get()) : name;
}

// Temporary files of a save are named ".velmor-save-PID-XXXXXX" after the process writing
// them, so that a later run can tell one left behind by a save that was killed.
constexpr std::string_view kTempPrefix = ".velmor-save-";

std::string TempPatternIn(const std::string& name) {
    auto slash = name.rfind('/');
    std::string folder = slash == std::string::npos ? "" : name.substr(0, slash + 1);
    return folder + std::string(kTempPrefix) + std::to_string(getpid()) + "-XXXXXX";
}

// The process that wrote a temporary file of ours, from its name; 0 for any other name.
pid_t WriterOf(std::string_view name) {
    if (!name.starts_with(kTempPrefix)) return 0;
    name.remove_prefix(kTempPrefix.size());
    auto dash = name.find('-');
    if (dash == std::string_view::npos || dash == 0) return 0;
    pid_t pid = 0;
    for (char c : name.substr(0, dash)) {
        if (c < '0' || c > '9' || pid > 1000000000) return 0;
        pid = pid * 10 + (c - '0');
    }
    return pid;
}

// Removes the temporary files that saves into this folder left when they were killed: those
// whose writer has ended. A save running in another Velmor keeps its own.
void RemoveStaleTempFiles(const std::string& folder) {
    std::unique_ptr<DIR, DirCloser> dir(opendir(folder.c_str()));
    if (!dir) return;
    while (dirent* entry = readdir(dir.get())) {
        pid_t writer = WriterOf(entry->d_name);
        if (writer <= 0 || writer == getpid()) continue;
        if (kill(writer, 0) == 0 || errno != ESRCH) continue;
        unlinkat(dirfd(dir.get()), entry->d_name, 0);
    }
}

// The permissions a new file gets, or those of the file it replaces.
mode_t ModeFor(const std::string& name) {
    struct stat info {};
    if (stat(name.c_str(), &info) == 0 && S_ISREG(info.st_mode)) return info.st_mode & 07777;
    mode_t mask = umask(022);
    umask(mask);
    return 0666 & ~mask;
}

// Makes a rename durable; some file systems cannot sync a directory, which loses nothing.
void SyncFolder(const std::string& folder) {
    Descriptor dir(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0) fsync(dir.get());
}

}  // namespace

DirectoryListing ListDirectory(const std::string& pattern) {
    DirectoryListing listing;
    std::unique_ptr<DIR, DirCloser> dir(opendir("."));
    if (!dir) {
        listing.error = errno;
        return listing;
    }
    for (;;) {
        errno = 0;
        const dirent* entry = readdir(dir.get());
        if (!entry) {
            listing.error = errno;
            break;
        }
        if (IsListedFile(dirfd(dir.get()), entry->d_name, pattern)) listing.names.emplace_back(entry->d_name);
    }
    return listing;
}

bool FileExists(const std::string& name) {
    struct stat info {};
    if (stat(name.c_str(), &info) != 0) return false;
    if (S_ISREG(info.st_mode) && info.st_size == 0) {
        unlink(name.c_str());
        return false;
    }
    return true;
}

FileProblem ProblemOf(int errnoValue) {
    switch (errnoValue) {
        case ENOSPC:
        case EDQUOT:
        case EFBIG: return FileProblem::DiskFull;
        case EACCES:
        case EPERM:
        case EROFS:
        case ETXTBSY: return FileProblem::WriteProtected;
        case EISDIR:
        case ENAMETOOLONG:
        case EINVAL:
        case EILSEQ:
        case ENOTDIR:
        case ENOENT: return FileProblem::NameRejected;
        default: return FileProblem::Other;
    }
}

FileContents ReadWholeFile(const std::string& name, size_t maxBytes) {
    FileContents contents;
    Descriptor fd(open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    struct stat info {};
    if (fd.get() < 0 || fstat(fd.get(), &info) != 0) {
        contents.error = errno;
        return contents;
    }
    if (!S_ISREG(info.st_mode)) {
        contents.error = EINVAL;
        return contents;
    }
    std::string bytes;
    char chunk[4096];
    for (;;) {
        ssize_t got = read(fd.get(), chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            contents.error = errno;
            return contents;
        }
        if (got == 0) break;
        if (bytes.size() + static_cast<size_t>(got) > maxBytes) {
            contents.error = EFBIG;
            return contents;
        }
        bytes.append(chunk, static_cast<size_t>(got));
    }
    contents.bytes = std::move(bytes);
    return contents;
}

AtomicFile::AtomicFile(std::string name) : name_(WrittenName(name)) {
    // Renaming would replace even a file its owner made read-only; writing in place would not.
    if (faccessat(AT_FDCWD, name_.c_str(), F_OK, 0) == 0 && faccessat(AT_FDCWD, name_.c_str(), W_OK, AT_EACCESS) != 0) {
        fail(errno);
        return;
    }
    RemoveStaleTempFiles(FolderOf(name_));
    std::string pattern = TempPatternIn(name_);
    fd_ = mkostemp(pattern.data(), O_CLOEXEC);
    if (fd_ < 0) {
        fail(errno);
        return;
    }
    tempName_ = pattern;
    if (fchmod(fd_, ModeFor(name_)) != 0) fail(errno);
}

AtomicFile::~AtomicFile() { discard(); }

bool AtomicFile::write(std::string_view bytes) {
    if (error_ != 0) return false;
    while (!bytes.empty()) {
        ssize_t done = ::write(fd_, bytes.data(), bytes.size());
        if (done < 0 && errno == EINTR) continue;
        if (done < 0) return fail(errno);
        bytes.remove_prefix(static_cast<size_t>(done));
    }
    return true;
}

bool AtomicFile::commit() {
    if (error_ != 0) return false;
    if (fsync(fd_) != 0) return fail(errno);
    int fd = fd_;
    fd_ = -1;
    if (close(fd) != 0) return fail(errno);
    if (rename(tempName_.c_str(), name_.c_str()) != 0) return fail(errno);
    tempName_.clear();
    SyncFolder(FolderOf(name_));
    return true;
}

bool AtomicFile::fail(int errnoValue) {
    if (error_ == 0) error_ = errnoValue;
    discard();
    return false;
}

void AtomicFile::discard() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
    if (!tempName_.empty()) unlink(tempName_.c_str());
    tempName_.clear();
}

}  // namespace velmor
