// The real program in a terminal: saving and printing, and a terminal that closes while work is
// unsaved, which keeps the work in a recovery file that the next run's pick list offers.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "pty_terminal.h"
#include "support/read_file.h"
#include "test_paths.h"

namespace velmor::pty {
namespace {

class FilesInATerminal : public ::testing::Test {
protected:
    // Starts Velmor and waits until its main menu waits for a key.
    // Standard error goes to a file, or with a file size limit to the terminal, where the limit
    // does not reach.
    void startVelmor(const std::vector<std::string>& options = {}, std::optional<uint64_t> fileSizeLimit = {}) {
        std::vector<std::string> arguments{VelmorBinary(), "--first-name", "Ann", "--last-name", "Lee", "--no-sound"};
        arguments.insert(arguments.end(), options.begin(), options.end());
        terminal = std::make_unique<PtyTerminal>();
        if (fileSizeLimit) terminal->limitFileSize(*fileSizeLimit);
        terminal->start({.arguments = arguments,
                         .environment = TestEnvironment(dir.path()),
                         .directory = dir.path(),
                         .stderrFile = fileSizeLimit ? "" : dir.path() + "/stderr"});
        ASSERT_TRUE(terminal->waitUntilIdle(60s)) << "Velmor did not come to its main menu";
    }

    void typeAndSettle(std::string_view keys) {
        terminal->send(keys);
        ASSERT_TRUE(terminal->waitUntilIdle());
    }

    std::string screen() const {
        std::string rows = "\n";
        for (int row = 1; row <= 25; ++row) rows += terminal->rowText(row) + "\n";
        return rows;
    }

    TempDir dir;
    std::unique_ptr<PtyTerminal> terminal;
};

TEST_F(FilesInATerminal, HangUpWithUnsavedWorkKeepsItInRecoveryVsn) {
    startVelmor();
    typeAndSettle("\x1b[B\r");  // Down to "Goal & criteria setting", Enter
    typeAndSettle("\r");        // "Goal Setting"
    typeAndSettle("Open a bakery\r");
    terminal->signal(SIGHUP);
    auto status = terminal->waitForExit();
    ASSERT_TRUE(status);
    EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == SIGHUP);
    EXPECT_EQ(test::ReadFileBytes(dir.path() + "/RECOVERY.VSN"), "\"Open a bakery\",0,0,0,0\r\n");
    EXPECT_NE(test::ReadFileBytes(dir.path() + "/stderr").find("RECOVERY.VSN"), std::string::npos);

    // The next run offers it in the pick list.
    startVelmor();
    typeAndSettle("\r");  // "Load previous session"
    EXPECT_TRUE(terminal->screenContains("RECOVERY.VSN"));
    terminal->signal(SIGTERM);
    ASSERT_TRUE(terminal->waitForExit());
}

// A terminal with several tabs closed, a logout: several Velmors in one folder stopped at the
// same moment each keep their own work, under a name of their own that each tells.
TEST_F(FilesInATerminal, RunsStoppedTogetherInOneFolderEachKeepTheirWork) {
    constexpr int kRuns = 4;
    std::vector<std::unique_ptr<PtyTerminal>> runs;
    for (int run = 0; run < kRuns; ++run) {
        runs.push_back(std::make_unique<PtyTerminal>());
        runs.back()->start({.arguments = {VelmorBinary(), "--first-name", "Ann", "--no-sound"},
                            .environment = TestEnvironment(dir.path()),
                            .directory = dir.path(),
                            .stderrFile = dir.path() + "/stderr" + std::to_string(run)});
    }
    for (int run = 0; run < kRuns; ++run) {
        PtyTerminal& velmor = *runs[static_cast<size_t>(run)];
        ASSERT_TRUE(velmor.waitUntilIdle(60s)) << "run " << run << " did not come to its main menu";
        for (const std::string& keys :
             {std::string("\x1b[B\r"), std::string("\r"), "Goal of run " + std::to_string(run) + "\r"}) {
            velmor.send(keys);
            ASSERT_TRUE(velmor.waitUntilIdle());
        }
    }
    for (auto& velmor : runs) velmor->signal(SIGTERM);
    for (auto& velmor : runs) ASSERT_TRUE(velmor->waitForExit());
    for (int run = 0; run < kRuns; ++run) {
        std::string said = test::ReadFileBytes(dir.path() + "/stderr" + std::to_string(run));
        const std::string kKept = "velmor: your unsaved work is kept in ";
        ASSERT_TRUE(said.starts_with(kKept)) << said;
        std::string name = said.substr(kKept.size(), said.size() - kKept.size() - 1);
        EXPECT_EQ(test::ReadFileBytes(dir.path() + "/" + name),
                  "\"Goal of run " + std::to_string(run) + "\",0,0,0,0\r\n")
            << name;
    }
}

TEST_F(FilesInATerminal, WorkTheCurrentDirectoryCannotTakeGoesToTheUsersDataFolder) {
    for (std::string name : {"RECOVERY", "RECOVER1", "RECOVER2", "RECOVER3", "RECOVER4", "RECOVER5", "RECOVER6",
                             "RECOVER7", "RECOVER8", "RECOVER9"})
        std::ofstream(dir.path() + "/" + name + ".VSN") << "older work";
    startVelmor();
    typeAndSettle("\x1b[B\r");  // "Goal & criteria setting"
    typeAndSettle("\r");        // "Goal Setting"
    typeAndSettle("Open a bakery\r");
    terminal->signal(SIGTERM);
    ASSERT_TRUE(terminal->waitForExit());
    // In the recovery folder kept for this folder, so that the next run here finds it.
    std::string here = std::filesystem::canonical(dir.path()).string();
    std::string kept = dir.path() + "/.local/share/velmor/recovery" + here + "/RECOVERY.VSN";
    EXPECT_EQ(test::ReadFileBytes(kept), "\"Open a bakery\",0,0,0,0\r\n");
    EXPECT_EQ(test::ReadFileBytes(dir.path() + "/stderr"), "velmor: your unsaved work is kept in " + kept + "\n");

    // The next run here offers it in the pick list, marked as kept elsewhere.
    startVelmor();
    typeAndSettle("\r");      // "Load previous session"
    typeAndSettle("\x1b[F");  // End: the last entry
    EXPECT_TRUE(terminal->screenContains("~RECOVERY.VSN"));
    typeAndSettle("\r");  // loads it
    typeAndSettle("\r");  // the menu offers "Goal & criteria setting" next
    typeAndSettle("\r");  // "Goal Setting": the goal loaded
    EXPECT_TRUE(terminal->screenContains("Open a bakery"));
    terminal->signal(SIGTERM);
    ASSERT_TRUE(terminal->waitForExit());
}

// Under a file size limit (ulimit -f, as a quota or a small full disk also make it), a write past
// it fails as on a full disk instead of ending Velmor: the save is refused with the reason, and a
// stop tells why the work could not be kept, with the terminal given back and no file left half
// written.
TEST_F(FilesInATerminal, AFileSizeLimitFailsTheWriteAndEndsNothing) {
    const std::string goal = "Sell warm bread at dawn to the commuters of the early trains";
    startVelmor({}, 32);        // fewer bytes than the session's file holds
    typeAndSettle("\x1b[B\r");  // "Goal & criteria setting"
    typeAndSettle("\r");        // "Goal Setting"
    typeAndSettle(goal + "\r");
    typeAndSettle("B");  // "Back to Main Menu"
    for (int down = 0; down < 5; ++down) typeAndSettle("\x1b[B");
    typeAndSettle("\r");  // "Save this session"
    terminal->send("MINE\r");
    // Miss Take says it line by line and for a while, then the file box asks again.
    EXPECT_TRUE(terminal->waitUntil([&] { return terminal->screenContains("No file was written, and your"); }))
        << screen();
    EXPECT_TRUE(terminal->screenContains("Your session could not be saved:"));
    EXPECT_TRUE(terminal->screenContains("the disk is full."));
    ASSERT_TRUE(terminal->waitUntilIdle());
    typeAndSettle("\r");  // an empty name gives up
    EXPECT_TRUE(terminal->screenContains(" MAIN MENU  F1= Help "));

    terminal->signal(SIGTERM);
    auto status = terminal->waitForExit();
    ASSERT_TRUE(status);
    EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == SIGTERM) << "status " << *status;
    EXPECT_FALSE(terminal->altScreen());
    // What standard error said, on the terminal given back, its rows joined again: the current
    // directory was tried, then the recovery folder kept for it, and both refused for the reason.
    std::string said;
    for (int row = 1; row <= 25; ++row) said += terminal->rowText(row);
    EXPECT_NE(said.find("velmor: your unsaved work could not be kept: "), std::string::npos) << screen();
    EXPECT_NE(said.find("/.local/share/velmor/recovery"), std::string::npos) << screen();
    size_t firstReason = said.find("File too large");
    ASSERT_NE(firstReason, std::string::npos) << screen();
    EXPECT_NE(said.find("File too large", firstReason + 1), std::string::npos) << screen();
    // Nothing half written: no session file, recovery file or temporary file.
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.path()))
        if (!entry.is_directory()) left.push_back(entry.path().string());
    EXPECT_EQ(left, std::vector<std::string>{});
}

TEST_F(FilesInATerminal, SavedWorkNeedsNoRecoveryAndPrintsToTheChosenPrinter) {
    startVelmor({"--printer", "file:" + dir.path() + "/printer.out"});
    typeAndSettle("\x1b[B\r");  // "Goal & criteria setting"
    typeAndSettle("\r");        // "Goal Setting"
    typeAndSettle("Open a bakery\r");
    typeAndSettle("B");  // "Back to Main Menu"
    for (int down = 0; down < 5; ++down) typeAndSettle("\x1b[B");
    typeAndSettle("\r");  // "Save this session"
    typeAndSettle("MINE\r");
    EXPECT_EQ(test::ReadFileBytes(dir.path() + "/MINE.VSN"), "\"Open a bakery\",0,0,0,0\r\n");
    typeAndSettle("\r");  // the menu offers "Print report" next
    typeAndSettle("P");   // "Printed report"
    std::string printed = test::ReadFileBytes(dir.path() + "/printer.out");
    EXPECT_TRUE(printed.starts_with("\x1b@\r\n         CONCISE REPORT ON VELMOR SESSION DATED ")) << printed;
    EXPECT_NE(printed.find("\r\n         Open a bakery\r\n"), std::string::npos);
    EXPECT_TRUE(printed.ends_with("\x0c\r\n"));
    terminal->signal(SIGHUP);
    ASSERT_TRUE(terminal->waitForExit());
    EXPECT_EQ(test::ReadFileBytes(dir.path() + "/RECOVERY.VSN"), "");
}

// The desktop entry's folder: made at the first start, sessions and reports go there.
TEST_F(FilesInATerminal, AFolderOfItsOwnIsMadeAndTheSessionsGoThere) {
    startVelmor({"--folder", "~/Velmor"});
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() + "/Velmor"));
    for (int down = 0; down < 7; ++down) typeAndSettle("\x1b[B");
    typeAndSettle("\r");  // "Save this session"
    typeAndSettle("MINE\r");
    EXPECT_EQ(test::ReadFileBytes(dir.path() + "/Velmor/MINE.VSN"), "\"\",0,0,0,0\r\n");
    EXPECT_FALSE(std::filesystem::exists(dir.path() + "/MINE.VSN"));
    terminal->signal(SIGTERM);
    ASSERT_TRUE(terminal->waitForExit());
}

TEST_F(FilesInATerminal, HangUpWithNothingUnsavedWritesNoFile) {
    startVelmor();
    terminal->signal(SIGHUP);
    ASSERT_TRUE(terminal->waitForExit());
    EXPECT_EQ(test::ReadFileBytes(dir.path() + "/RECOVERY.VSN"), "");
    EXPECT_EQ(test::ReadFileBytes(dir.path() + "/stderr").find("RECOVERY"), std::string::npos);
}

}  // namespace
}  // namespace velmor::pty
