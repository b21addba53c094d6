// Session and report files on disk: listing, the existence test, whole reads, safe writes.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "platform/files.h"
#include "support/file_size_limit.h"
#include "support/temp_dir.h"

namespace velmor {
namespace {

using test::FileSizeLimit;
using test::TempDir;
namespace fs = std::filesystem;

// Returns the folder's entries sorted, because iteration order is unspecified and dot-files must
// be seen, so a leftover temporary file fails the comparison.
std::vector<std::string> FilesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Matching ignores case but names keep their on-disk spelling. Folders, dangling links, dot-files
// and a bare extension are left out; a link to a plain file is kept.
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
    // Sorted here because ListDirectory returns the directory's own order, as the next test
    // checks.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"ONE.VSN", "Three.Vsn", "link.VSN", "two.vsn"}));
    EXPECT_EQ(ListDirectory("*.ASC").names, std::vector<std::string>{"report.ASC"});
}

TEST(ListDirectory, KeepsTheOrderTheDirectoryGives) {
    TempDir dir;
    for (int i = 0; i < 20; ++i) TempDir::write("S" + std::to_string(i) + ".VSN", "x");
    std::vector<std::string> inDirectoryOrder;
    // The expectation comes from directory_iterator over the same folder, so it holds whatever
    // order the file system uses.
    for (const auto& entry : fs::directory_iterator(".")) inDirectoryOrder.push_back(entry.path().filename().string());
    EXPECT_EQ(ListDirectory("*.VSN").names, inDirectoryOrder);
}

TEST(ListDirectory, NothingFoundInAnEmptyDirectory) {
    TempDir dir;
    DirectoryListing listing = ListDirectory("*.VSN");
    EXPECT_TRUE(listing.names.empty());
    EXPECT_EQ(listing.error, 0);
}

// Asking about a zero-byte file deletes it and answers false; a missing name is not created.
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
    // The NUL and CR LF would show any text-mode or C-string read. The size, 10005 bytes, sits
    // between the limits 100 and 20000.
    std::string bytes = std::string("a\0b\r\n", 5) + std::string(10000, 'z');
    TempDir::write("A.VSN", bytes);
    EXPECT_EQ(ReadWholeFile("A.VSN", 20000).bytes, bytes);
    EXPECT_EQ(ReadWholeFile("A.VSN", 100).error, EFBIG);
    // Past the limit the result carries EFBIG and no bytes, not a truncated prefix.
    EXPECT_FALSE(ReadWholeFile("A.VSN", 100).bytes);
    EXPECT_EQ(ReadWholeFile("NONE.VSN", 100).error, ENOENT);
    fs::create_directory("D.VSN");
    EXPECT_FALSE(ReadWholeFile("D.VSN", 100).bytes);
}

TEST(AtomicFile, CommitReplacesTheOldFileAndLeavesNoTemporaryFile) {
    TempDir dir;
    TempDir::write("S.VSN", "old");
    chmod("S.VSN", 0640);
    {
        // Writes go to a temporary file; the target changes only when commit renames that file
        // over it, and its 0640 mode carries over.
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
        // Without a commit, the destructor removes the temporary file and the target stays as it
        // was.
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
        // Writes past 16 bytes fail with EFBIG: 10 bytes fit, the next 10 would make 20. After
        // that, every write and the commit fail.
        FileSizeLimit full(16);
        AtomicFile file("S.VSN");
        EXPECT_TRUE(file.write("0123456789"));
        EXPECT_FALSE(file.write("0123456789"));
        EXPECT_EQ(file.error(), EFBIG);
        EXPECT_EQ(ProblemOf(file.error()), FileProblem::DiskFull);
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
    // Only the rename onto a directory fails, and the temporary file is still cleaned up.
    EXPECT_TRUE(file.write("x"));
    EXPECT_FALSE(file.commit());
    EXPECT_EQ(ProblemOf(file.error()), FileProblem::NameRejected);
    EXPECT_TRUE(fs::is_directory("D.VSN"));
    EXPECT_EQ(FilesIn(dir.path()), std::vector<std::string>{"D.VSN"});
}

// Runs as another user than root for a while, so that permissions count.
class NotRoot {
public:
    // Drops to another effective uid only when running as root, since root ignores permission
    // bits; the destructor restores uid 0.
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
    // The folder is open to all, so the refusal must come from the target's mode 0444, and it
    // comes at the first write.
    chmod(".", 0777);
    chmod("S.VSN", 0444);
    {
        NotRoot user;
        AtomicFile file("S.VSN");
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
    EXPECT_FALSE(file.write("x"));
    EXPECT_EQ(file.error(), ENOENT);
}

TEST(AtomicFile, ASymbolicLinkIsWrittenThroughToItsTarget) {
    TempDir dir;
    fs::create_directory("real");
    TempDir::write("real/T.VSN", "old");
    fs::create_symlink("real/T.VSN", "L.VSN");
    // The temporary file goes in the link target's folder, so the rename replaces the target and
    // the link stays a link.
    AtomicFile file("L.VSN");
    EXPECT_TRUE(file.write("new"));
    std::vector<std::string> during = FilesIn("real");
    ASSERT_EQ(during.size(), 2u);
    EXPECT_TRUE(during[0].starts_with(".velmor-save-")) << "the temporary file is in the target's folder";
    EXPECT_TRUE(file.commit());
    EXPECT_TRUE(fs::is_symlink("L.VSN"));
    EXPECT_EQ(TempDir::read("real/T.VSN"), "new");
    EXPECT_EQ(FilesIn("real"), std::vector<std::string>{"T.VSN"});
    EXPECT_EQ(FilesIn("."), (std::vector<std::string>{"L.VSN", "real"}));
}

// A process id that is no longer in use: a child that has ended.
pid_t EndedProcess() {
    // The child is reaped before return, so its id names no running process, at least until the
    // system reuses it.
    pid_t child = fork();
    if (child == 0) _exit(0);
    int status = 0;
    waitpid(child, &status, 0);
    return child;
}

TEST(AtomicFile, TemporaryFilesOfKilledSavesAreRemovedWhenSavingThere) {
    TempDir dir;
    // A temporary file naming an ended process counts as left by a killed save and is removed. One
    // naming process 1 counts as still being written and stays, as do names whose id part is not a
    // number and dot-files without the prefix.
    std::string stale = ".velmor-save-" + std::to_string(EndedProcess()) + "-a1B2c3";
    std::string running = ".velmor-save-1-d4E5f6";  // a save that another process is making
    for (const std::string& name : {stale, running, std::string(".other"), std::string(".velmor-save-x-1")})
        TempDir::write(name, "x");
    AtomicFile file("S.VSN");
    ASSERT_TRUE(file.write("session"));
    std::vector<std::string> during = FilesIn(".");
    EXPECT_EQ(std::count_if(during.begin(), during.end(),
                            [](const std::string& name) {
                                // The save's own temporary file starts with .velmor-save- followed
                                // by this process's id and a dash, and exactly one such file
                                // exists.
                                return name.starts_with(".velmor-save-" + std::to_string(getpid()) + "-");
                            }),
              1)
        << "the temporary file is named after its writer";
    EXPECT_TRUE(file.commit());
    // After the commit, the stale file and this save's own temporary file are gone; everything
    // else is kept.
    EXPECT_EQ(FilesIn("."), (std::vector<std::string>{".other", running, ".velmor-save-x-1", "S.VSN"}));
}

TEST(FileProblem, ErrorsAsTheUserHearsThem) {
    struct Case {
        int error;
        FileProblem problem;
    };
    // Several errno values fold into one problem each: three into DiskFull, three into
    // WriteProtected, two into NameRejected; anything unlisted, such as EIO, is Other.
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
