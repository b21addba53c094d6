// Session and report files on disk: listing, the existence test, whole reads, safe writes.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "platform/files/files.h"
#include "support/file_size_limit.h"
#include "support/temp_dir.h"

namespace velmor {
namespace {

using test::FileSizeLimit;
using test::TempDir;
namespace fs = std::filesystem;

// Returns the folder's entries sorted, because directory iteration order is unspecified and the
// tests compare whole vectors. Dot-files are included, so a leftover temporary file makes an
// expectation fail.
std::vector<std::string> FilesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The pattern's letters match in any case, but names come back spelled as on disk. A folder, a
// dangling link, a dot-file and a name that is only the extension are left out, while a link to a
// plain file counts.
TEST(ListDirectory, PlainFilesMatchingInAnyCaseShownAsOnDisk) {
    TempDir dir;
    for (const char* name : {"ONE.VSN", "two.vsn", "Three.Vsn", "report.ASC", "notes.txt", "VSN", ".hidden.vsn"})
        TempDir::write(name, "x");
    fs::create_directory("folder.vsn");
    fs::create_symlink("ONE.VSN", "link.VSN");
    fs::create_symlink("missing", "dangling.VSN");

    DirectoryListing listing = ListDirectory("*.VSN");
    EXPECT_EQ(listing.error, 0);
    std::vector<std::string> names = listing.names;
    // Sorted here only because ListDirectory keeps the directory's own order, as the next test
    // checks.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"ONE.VSN", "Three.Vsn", "link.VSN", "two.vsn"}));
    EXPECT_EQ(ListDirectory("*.ASC").names, std::vector<std::string>{"report.ASC"});
}

TEST(ListDirectory, KeepsTheOrderTheDirectoryGives) {
    TempDir dir;
    for (int i = 0; i < 20; ++i) TempDir::write("S" + std::to_string(i) + ".VSN", "x");
    std::vector<std::string> inDirectoryOrder;
    // The expected order is whatever directory_iterator gives for the same fresh folder, so the
    // check holds on any file system; nothing else in that folder matches.
    for (const auto& entry : fs::directory_iterator(".")) inDirectoryOrder.push_back(entry.path().filename().string());
    EXPECT_EQ(ListDirectory("*.VSN").names, inDirectoryOrder);
}

TEST(ListDirectory, NothingFoundInAnEmptyDirectory) {
    TempDir dir;
    DirectoryListing listing = ListDirectory("*.VSN");
    EXPECT_TRUE(listing.names.empty());
    EXPECT_EQ(listing.error, 0);
}

// FileExists deletes a zero-byte file and reports false for it. A name that was missing stays
// missing, and a file with bytes is left unchanged.
TEST(FileExists, TrueForAFileWithBytesAndAnEmptyFileIsDeleted) {
    TempDir dir;
    TempDir::write("FULL.VSN", "x");
    TempDir::write("EMPTY.VSN", "");
    EXPECT_TRUE(FileExists("FULL.VSN"));
    EXPECT_FALSE(FileExists("EMPTY.VSN"));
    EXPECT_FALSE(fs::exists("EMPTY.VSN"));
    EXPECT_FALSE(FileExists("NONE.VSN"));
    EXPECT_FALSE(fs::exists("NONE.VSN"));  // asking creates nothing
    EXPECT_EQ(TempDir::read("FULL.VSN"), "x");
}

TEST(ReadWholeFile, BytesOrTheReasonNot) {
    TempDir dir;
    // The content holds a NUL and a CR LF pair, so a text-mode or C-string read would be caught.
    // Its 10005 bytes lie between the two limits used, 100 and 20000.
    std::string bytes = std::string("a\0b\r\n", 5) + std::string(10000, 'z');
    TempDir::write("A.VSN", bytes);
    EXPECT_EQ(ReadWholeFile("A.VSN", 20000).bytes, bytes);
    // Over the limit, the result carries EFBIG and no bytes at all, rather than a cut-off prefix.
    EXPECT_EQ(ReadWholeFile("A.VSN", 100).error, EFBIG);
    EXPECT_FALSE(ReadWholeFile("A.VSN", 100).bytes);
    EXPECT_EQ(ReadWholeFile("NONE.VSN", 100).error, ENOENT);
    fs::create_directory("D.VSN");
    // A directory yields no bytes; which error number it gives is left open here.
    EXPECT_FALSE(ReadWholeFile("D.VSN", 100).bytes);
}

// The replacement keeps the old file's permission bits (0640 here), and no temporary file stays
// after the commit.
TEST(AtomicFile, CommitReplacesTheOldFileAndLeavesNoTemporaryFile) {
    TempDir dir;
    TempDir::write("S.VSN", "old");
    chmod("S.VSN", 0640);
    {
        // Each write appends to a temporary file; the target changes only when commit renames that
        // file over it.
        AtomicFile file("S.VSN");
        EXPECT_TRUE(file.write("new "));
        EXPECT_EQ(TempDir::read("S.VSN"), "old");  // nothing changes before the commit
        EXPECT_TRUE(file.write("bytes"));
        EXPECT_TRUE(file.commit());
        EXPECT_EQ(file.error(), 0);
    }
    EXPECT_EQ(TempDir::read("S.VSN"), "new bytes");
    EXPECT_EQ(fs::status("S.VSN").permissions() & fs::perms::all, fs::perms(0640));
    EXPECT_EQ(FilesIn(dir.path()), std::vector<std::string>{"S.VSN"});
}

TEST(AtomicFile, WithoutCommitTheOldFileStaysAndTheTemporaryFileGoes) {
    TempDir dir;
    TempDir::write("S.VSN", "old");
    {
        // Destroying an AtomicFile without a commit removes its temporary file and leaves the
        // target as it was.
        AtomicFile file("S.VSN");
        EXPECT_TRUE(file.write("half"));
    }
    EXPECT_EQ(TempDir::read("S.VSN"), "old");
    EXPECT_EQ(FilesIn(dir.path()), std::vector<std::string>{"S.VSN"});
}

TEST(AtomicFile, AWriteFailureLikeAFullDiskKeepsTheOldFileWhole) {
    TempDir dir;
    TempDir::write("S.VSN", "old contents");
    {
        // Writes past 16 bytes fail with EFBIG, as on a full disk. The first 10 bytes fit, but the
        // next 10 would reach 20, so that write fails.
        FileSizeLimit full(16);
        AtomicFile file("S.VSN");
        EXPECT_TRUE(file.write("0123456789"));
        EXPECT_FALSE(file.write("0123456789"));
        EXPECT_EQ(file.error(), EFBIG);
        EXPECT_EQ(ProblemOf(file.error()), FileProblem::DiskFull);
        // After the first failure, every later write and the commit also fail, so a partly written
        // file is never renamed into place.
        EXPECT_FALSE(file.write("more"));
        EXPECT_FALSE(file.commit());
    }
    EXPECT_EQ(TempDir::read("S.VSN"), "old contents");
    EXPECT_EQ(FilesIn(dir.path()), std::vector<std::string>{"S.VSN"});
}

TEST(AtomicFile, ANameThatIsADirectoryFailsAtTheRename) {
    TempDir dir;
    fs::create_directory("D.VSN");
    AtomicFile file("D.VSN");
    // Writing the temporary file works; only the rename onto a directory fails, and the temporary
    // file is still cleaned up.
    EXPECT_TRUE(file.write("x"));
    EXPECT_FALSE(file.commit());
    EXPECT_EQ(ProblemOf(file.error()), FileProblem::NameRejected);
    EXPECT_TRUE(fs::is_directory("D.VSN"));
    EXPECT_EQ(FilesIn(dir.path()), std::vector<std::string>{"D.VSN"});
}

// Runs as another user than root for a while, so that permissions count.
class NotRoot {
public:
    // Changes the effective uid only when running as root, because root ignores permission bits
    // and the read-only check would then not fail. The destructor switches back to uid 0.
    NotRoot() : wasRoot_(geteuid() == 0) {
        if (wasRoot_) {
            EXPECT_EQ(seteuid(65534), 0);
        }
    }
    ~NotRoot() {
        if (wasRoot_) {
            EXPECT_EQ(seteuid(0), 0);
        }
    }

private:
    bool wasRoot_;
};

TEST(AtomicFile, AReadOnlyFileIsNotReplaced) {
    TempDir dir;
    TempDir::write("S.VSN", "protected");
    // The folder is writable by all, so a temporary file could be made beside the target; the
    // refusal must come from the target's own mode 0444.
    chmod(".", 0777);
    chmod("S.VSN", 0444);
    {
        NotRoot user;
        AtomicFile file("S.VSN");
        // The very first write already fails with EACCES, so the check comes before any bytes
        // reach a temporary file.
        EXPECT_FALSE(file.write("new"));
        EXPECT_FALSE(file.commit());
        EXPECT_EQ(file.error(), EACCES);
        EXPECT_EQ(ProblemOf(file.error()), FileProblem::WriteProtected);
    }
    EXPECT_EQ(TempDir::read("S.VSN"), "protected");
    EXPECT_EQ(FilesIn(dir.path()), std::vector<std::string>{"S.VSN"});
}

TEST(AtomicFile, AMissingFolderFailsAtOnce) {
    TempDir dir;
    AtomicFile file("nowhere/S.VSN");
    // With the folder missing, the first write fails with ENOENT instead of the failure waiting
    // for the commit.
    EXPECT_FALSE(file.write("x"));
    EXPECT_EQ(file.error(), ENOENT);
}

TEST(AtomicFile, ASymbolicLinkIsWrittenThroughToItsTarget) {
    TempDir dir;
    fs::create_directory("real");
    TempDir::write("real/T.VSN", "old");
    fs::create_symlink("real/T.VSN", "L.VSN");
    // The link is kept as a link: the temporary file goes in the target's folder and the rename
    // replaces the target, not the link.
    AtomicFile file("L.VSN");
    EXPECT_TRUE(file.write("new"));
    std::vector<std::string> during = FilesIn("real");
    ASSERT_EQ(during.size(), 2u);
    // The dot-prefixed temporary name sorts before T.VSN, so it is the first of the two entries.
    EXPECT_TRUE(during[0].starts_with(".velmor-save-")) << "the temporary file is in the target's folder";
    EXPECT_TRUE(file.commit());
    EXPECT_TRUE(fs::is_symlink("L.VSN"));
    EXPECT_EQ(TempDir::read("real/T.VSN"), "new");
    EXPECT_EQ(FilesIn("real"), std::vector<std::string>{"T.VSN"});
    EXPECT_EQ(FilesIn("."), (std::vector<std::string>{"L.VSN", "real"}));
}

// A process id that is no longer in use: a child that has ended.
pid_t EndedProcess() {
    // The child exits at once and waitpid reaps it, so the returned id names no running process,
    // at least until the system reuses it.
    pid_t child = fork();
    if (child == 0) _exit(0);
    int status = 0;
    waitpid(child, &status, 0);
    return child;
}

// Another process that holds a file locked, as a save in progress does with its temporary file,
// until the object goes.
class LockHolder {
public:
    // The ready pipe makes the constructor wait until the child holds the lock. The release pipe
    // keeps the child blocked until the destructor closes the write end and the child's read sees
    // end of file.
    explicit LockHolder(const std::string& name) {
        int ready[2];
        EXPECT_EQ(pipe(ready), 0);
        EXPECT_EQ(pipe(release_), 0);
        child_ = fork();
        if (child_ == 0) {
            close(release_[1]);  // so that the parent's closing it ends the read below
            // O_CREAT makes the file if it is missing, so the locked file exists before the
            // AtomicFile under test looks at the folder.
            int fd = open(name.c_str(), O_RDWR | O_CREAT, 0600);
            char byte = flock(fd, LOCK_EX) == 0 ? 'y' : 'n';
            // The child exits with status 1 if either pipe call fails. Otherwise the lock lasts
            // until the child exits.
            if (::write(ready[1], &byte, 1) != 1 || read(release_[0], &byte, 1) < 0) _exit(1);
            _exit(0);
        }
        close(ready[1]);
        close(release_[0]);
        char byte = 0;
        // Blocks until the child reports; 'y' means flock succeeded, so the lock is in place
        // before the test goes on.
        EXPECT_EQ(read(ready[0], &byte, 1), 1);
        EXPECT_EQ(byte, 'y');
        close(ready[0]);
    }
    ~LockHolder() {
        // Closing the write end lets the child's read return. waitpid then reaps the child, which
        // ends its lock and leaves no zombie.
        close(release_[1]);
        int status = 0;
        waitpid(child_, &status, 0);
    }
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;

private:
    int release_[2] = {-1, -1};
    pid_t child_ = -1;
};

// A temporary file is judged by whether its writer still holds it, not by the process id an
// older Velmor put in its name: that id may name no process here (the writer runs in another PID
// namespace or on another machine sharing the folder) or, after a killed save, a new process.
TEST(AtomicFile, TemporaryFilesNobodyHoldsAreRemovedAndThoseOfLiveWritersKept) {
    TempDir dir;
    // getppid names a running process, yet nobody holds this file, so it must still be removed.
    // The killed save's name has no id in it at all.
    std::string unheld = ".velmor-save-" + std::to_string(getppid()) + "-a1B2c3";  // a live process's id
    std::string killed = ".velmor-save-q7W8e9";
    std::string elsewhere = ".velmor-save-" + std::to_string(EndedProcess()) + "-d4E5f6";  // no such id here
    for (const std::string& name : {unheld, killed, std::string(".other")}) TempDir::write(name, "x");
    LockHolder live(elsewhere);
    AtomicFile file("S.VSN");
    ASSERT_TRUE(file.write("session"));
    std::vector<std::string> during = FilesIn(".");
    // During the save, exactly two temporary files exist: the one the other process holds locked
    // and this save's own.
    EXPECT_EQ(std::count_if(during.begin(), during.end(),
                            [](const std::string& name) { return name.starts_with(".velmor-save-"); }),
              2)
        << "the live writer's file and this save's own";
    EXPECT_TRUE(file.commit());
    // After the commit, the unheld temporary files are gone, while the locked one and .other,
    // which lacks the prefix, remain.
    EXPECT_EQ(FilesIn("."), (std::vector<std::string>{".other", elsewhere, "S.VSN"}));
}

TEST(AtomicFile, SavesInTwoProcessesAtOnceBothSucceed) {
    TempDir dir;
    // Each round the parent and a child save different names in the same folder at the same
    // moment. Both must succeed, so neither one's cleanup may remove the other's temporary file
    // while it is in use.
    for (int round = 0; round < 20; ++round) {
        pid_t child = fork();
        if (child == 0) {
            AtomicFile file("CHILD.VSN");
            // _exit keeps the child from running the test framework's teardown and the parent's
            // destructors.
            _exit(file.write("child") && file.commit() ? 0 : 1);
        }
        AtomicFile file("PARENT.VSN");
        EXPECT_TRUE(file.write("parent") && file.commit()) << file.error();
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "round " << round;
    }
    EXPECT_EQ(FilesIn("."), (std::vector<std::string>{"CHILD.VSN", "PARENT.VSN"}));
}

TEST(AtomicFile, ATemporaryFileAnotherProgramRemovesIsToldAsSuch) {
    TempDir dir;
    TempDir::write("S.VSN", "old");
    AtomicFile file("S.VSN");
    ASSERT_TRUE(file.write("new"));
    for (const std::string& name : FilesIn("."))
        if (name.starts_with(".velmor-save-")) fs::remove(name);
    // With its temporary file gone, the rename fails; commit reports Removed and the target keeps
    // its old bytes.
    EXPECT_FALSE(file.commit());
    EXPECT_EQ(file.problem(), FileProblem::Removed);
    EXPECT_EQ(TempDir::read("S.VSN"), "old");
}

// Names are tried in order. A is a file and B a dangling link, both taken, so the first call
// writes C; the second finds all three taken and fails with EEXIST, writing nothing.
TEST(WriteNewFile, TakesTheFirstFreeNameAndNeverOverwrites) {
    TempDir dir;
    fs::create_directory("d");
    TempDir::write("d/A", "keep");
    fs::create_symlink("nowhere", "d/B");  // a name is taken even by a link that leads nowhere
    std::vector<std::string> names{"A", "B", "C"};
    NewFile first = WriteNewFile("d", names, "first");
    EXPECT_EQ(first.name, "d/C");
    EXPECT_EQ(TempDir::read("d/C"), "first");
    NewFile second = WriteNewFile("d", names, "second");
    EXPECT_EQ(second.name, std::nullopt);
    EXPECT_EQ(second.error, EEXIST);
    EXPECT_EQ(TempDir::read("d/A"), "keep");
    EXPECT_EQ(TempDir::read("d/C"), "first");
    EXPECT_EQ(FilesIn("d"), (std::vector<std::string>{"A", "B", "C"})) << "no temporary file left";
    // An empty folder means the current one, and the name comes back without any folder prefix.
    EXPECT_EQ(WriteNewFile("", {"HERE"}, "x").name, "HERE");
    EXPECT_EQ(WriteNewFile("missing", {"X"}, "x").error, ENOENT);
}

TEST(FileProblem, ErrorsAsTheUserHearsThem) {
    struct Case {
        int error;
        FileProblem problem;
    };
    // EFBIG counts as a full disk, the same as the error the size-limit test above produces.
    for (auto c : {Case{ENOSPC, FileProblem::DiskFull},
                   {EDQUOT, FileProblem::DiskFull},
                   {EFBIG, FileProblem::DiskFull},
                   {EACCES, FileProblem::WriteProtected},
                   {EROFS, FileProblem::WriteProtected},
                   {EPERM, FileProblem::WriteProtected},
                   {EISDIR, FileProblem::NameRejected},
                   {ENAMETOOLONG, FileProblem::NameRejected},
                   {EIO, FileProblem::Other}})
        EXPECT_EQ(ProblemOf(c.error), c.problem) << c.error;
}

}  // namespace
}  // namespace velmor
