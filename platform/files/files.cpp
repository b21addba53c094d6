#include "platform/files/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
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

// The names of the temporary files of saves; see TempFile in files.h. Older versions put the
// writer's process id after the prefix, and their files are judged in the same way.
constexpr std::string_view kTempPrefix = ".velmor-save-";

// How often a save tries a new temporary file when a sweep in another program takes the one it
// has just made (in the instant between its creation and its lock).
constexpr int kTempAttempts = 8;

bool StillNamed(int fd) {
    struct stat info {};
    return fstat(fd, &info) == 0 && info.st_nlink > 0;
}

// Removes the temporary files that saves into this folder left when they were killed: those no
// writer holds locked. A file that cannot be opened or locked cannot be judged and stays.
void RemoveStaleTempFiles(const std::string& folder) {
    std::unique_ptr<DIR, DirCloser> dir(opendir(folder.c_str()));
    if (!dir) return;
    while (dirent* entry = readdir(dir.get())) {
        if (!std::string_view(entry->d_name).starts_with(kTempPrefix)) continue;
        Descriptor file(openat(dirfd(dir.get()), entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        if (file.get() < 0 || flock(file.get(), LOCK_EX | LOCK_NB) != 0) continue;
        // Only the file that was locked: not another one made under its name meanwhile.
        struct stat held {};
        struct stat named {};
        if (fstat(file.get(), &held) != 0 || !S_ISREG(held.st_mode) ||
            fstatat(dirfd(dir.get()), entry->d_name, &named, AT_SYMLINK_NOFOLLOW) != 0 || held.st_ino != named.st_ino ||
            held.st_dev != named.st_dev)
            continue;
        unlinkat(dirfd(dir.get()), entry->d_name, 0);
    }
}

// The permissions a new file gets.
mode_t NewFileMode() {
    mode_t mask = umask(022);
    umask(mask);
    return 0666 & ~mask;
}

// The permissions of the file a save replaces, or those of a new file.
mode_t ModeFor(const std::string& name) {
    struct stat info {};
    if (stat(name.c_str(), &info) == 0 && S_ISREG(info.st_mode)) return info.st_mode & 07777;
    return NewFileMode();
}

// Writes all of the bytes; 0 or the errno of the failure.
int WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t done = ::write(fd, bytes.data(), bytes.size());
        if (done < 0 && errno == EINTR) continue;
        if (done < 0) return errno;
        bytes.remove_prefix(static_cast<size_t>(done));
    }
    return 0;
}

// How a file system says that it has no hard links: Linux's FAT says EPERM, others ENOSYS or
// EOPNOTSUPP, and the browser's file system EMLINK.
bool LinksUnsupported(int error) { return error == EPERM || error == EMLINK || error == ENOSYS || error == EOPNOTSUPP; }

// The first of the names that no file has, created exclusively and written; for a file system
// without links, where a file cannot be linked into place whole.
NewFile CreateNewFile(const std::string& prefix, const std::vector<std::string>& names, std::string_view bytes) {
    for (const std::string& name : names) {
        std::string path = prefix + name;
        Descriptor fd(open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, NewFileMode()));
        if (fd.get() < 0 && errno == EEXIST) continue;
        if (fd.get() < 0) return {std::nullopt, errno};
        int error = WriteAll(fd.get(), bytes);
        if (error == 0 && fsync(fd.get()) != 0) error = errno;
        if (error == 0) return {path, 0};
        unlink(path.c_str());
        return {std::nullopt, error};
    }
    return {std::nullopt, EEXIST};
}

// Makes a rename durable; some file systems cannot sync a directory, which loses nothing.
void SyncFolder(const std::string& folder) {
    Descriptor dir(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0) fsync(dir.get());
}

}  // namespace

// The temporary file of a save: made and locked in the folder of the file it becomes, written,
// flushed, and given its final name while the lock still holds, so that no sweep takes it.
class TempFile {
public:
    // In the folder `prefix` names ("" or "FOLDER/"), after removing the stale ones there.
    TempFile(const std::string& prefix, mode_t mode) {
        RemoveStaleTempFiles(prefix.empty() ? "." : prefix);
        for (int attempt = 0; attempt < kTempAttempts && fd_ < 0 && error_ == 0; ++attempt) create(prefix);
        if (fd_ < 0 && error_ == 0) error_ = EAGAIN;
        if (fd_ >= 0 && fchmod(fd_, mode) != 0) error_ = errno;
    }
    // Removes the file unless it was given its name; the lock goes with the descriptor, after.
    ~TempFile() {
        if (fd_ < 0) return;
        if (!named_) unlink(path_.c_str());
        close(fd_);
    }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    // The errno of the failure to make the file, 0 when it is there.
    int error() const { return error_; }

    // Each returns 0 or the errno of the failure.
    int write(std::string_view bytes) { return WriteAll(fd_, bytes); }
    int flush() { return fsync(fd_) == 0 ? 0 : errno; }
    int renameTo(const std::string& name) { return nameAs(name, rename(path_.c_str(), name.c_str())); }
    // EEXIST when a file has the name already; it stays as it was.
    int linkAs(const std::string& name) {
        int linked = link(path_.c_str(), name.c_str());
        if (linked == 0) unlink(path_.c_str());
        return nameAs(name, linked);
    }

    // Another program has taken the file away.
    bool removed() const { return !StillNamed(fd_); }

private:
    void create(const std::string& prefix) {
        std::string path = prefix + std::string(kTempPrefix) + "XXXXXX";
        int fd = mkostemp(path.data(), O_CLOEXEC);
        if (fd < 0) {
            error_ = errno;
            return;
        }
        // A file system that cannot lock lets no sweep judge the file either.
        bool sweptMeanwhile = flock(fd, LOCK_EX | LOCK_NB) != 0 ? errno == EWOULDBLOCK : !StillNamed(fd);
        if (sweptMeanwhile) {
            close(fd);  // the sweep that holds it removes it
            return;
        }
        fd_ = fd;
        path_ = std::move(path);
    }

    int nameAs(const std::string& name, int result) {
        if (result != 0) return errno;
        named_ = true;
        SyncFolder(FolderOf(name));
        return 0;
    }

    std::string path_;
    int fd_ = -1;
    int error_ = 0;
    bool named_ = false;
};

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
        case ENXIO:
        case EPIPE:
        case ETIMEDOUT: return FileProblem::NothingReads;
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
    if (static_cast<uintmax_t>(info.st_size) > maxBytes) {
        contents.error = EFBIG;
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
    auto slash = name_.rfind('/');
    temp_ = std::make_unique<TempFile>(slash == std::string::npos ? "" : name_.substr(0, slash + 1), ModeFor(name_));
    if (temp_->error() != 0) fail(temp_->error());
}

AtomicFile::~AtomicFile() = default;

bool AtomicFile::write(std::string_view bytes) {
    if (error_ != 0) return false;
    int error = temp_->write(bytes);
    return error == 0 || fail(error);
}

bool AtomicFile::commit() {
    if (error_ != 0) return false;
    if (int error = temp_->flush()) return fail(error);
    if (temp_->removed()) {
        tempRemoved_ = true;
        return fail(ENOENT);
    }
    if (int error = temp_->renameTo(name_)) return fail(error);
    temp_.reset();
    return true;
}

FileProblem AtomicFile::problem() const { return tempRemoved_ ? FileProblem::Removed : ProblemOf(error_); }

bool AtomicFile::fail(int errnoValue) {
    if (error_ == 0) error_ = errnoValue;
    temp_.reset();
    return false;
}

NewFile WriteNewFile(const std::string& folder, const std::vector<std::string>& names, std::string_view bytes) {
    std::string prefix = folder.empty() ? "" : folder + "/";
    TempFile temp(prefix, NewFileMode());
    if (temp.error() != 0) return {std::nullopt, temp.error()};
    if (int error = temp.write(bytes)) return {std::nullopt, error};
    if (int error = temp.flush()) return {std::nullopt, error};
    for (auto name = names.begin(); name != names.end(); ++name) {
        int error = temp.linkAs(prefix + *name);
        if (error == 0) return {prefix + *name, 0};
        if (LinksUnsupported(error)) return CreateNewFile(prefix, {name, names.end()}, bytes);
        if (error != EEXIST) return {std::nullopt, error};
    }
    return {std::nullopt, EEXIST};
}

}  // namespace velmor
