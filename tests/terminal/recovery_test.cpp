// The real program in a terminal that closes while work is unsaved: the work is kept in a
// recovery file, which the next run's pick list offers like any session file.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <csignal>
#include <fstream>
#include <iterator>

#include "pty_terminal.h"
#include "test_paths.h"

namespace velmor::pty {
namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class RecoveryTest : public ::testing::Test {
protected:
    // Starts Velmor and waits until its main menu waits for a key.
    void startVelmor() {
        terminal = std::make_unique<PtyTerminal>();
        terminal->start({.arguments = {VelmorBinary(), "--first-name", "Ann", "--last-name", "Lee", "--no-sound"},
                         .environment = TestEnvironment(dir.path()),
                         .directory = dir.path(),
                         .stderrFile = dir.path() + "/stderr"});
        ASSERT_TRUE(terminal->waitUntilIdle(60s)) << "Velmor did not come to its main menu";
    }

    void typeAndSettle(std::string_view keys) {
        terminal->send(keys);
        ASSERT_TRUE(terminal->waitUntilIdle());
    }

    TempDir dir;
    std::unique_ptr<PtyTerminal> terminal;
};

TEST_F(RecoveryTest, HangUpWithUnsavedWorkKeepsItInRecoveryVsn) {
    startVelmor();
    typeAndSettle("\x1b[B\r");  // Down to "Goal & criteria setting", Enter
    typeAndSettle("\r");        // "Goal Setting"
    typeAndSettle("Open a bakery\r");
    terminal->signal(SIGHUP);
    auto status = terminal->waitForExit();
    ASSERT_TRUE(status);
    EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == SIGHUP);
    EXPECT_EQ(ReadFile(dir.path() + "/RECOVERY.VSN"), "\"Open a bakery\",0,0,0,0\r\n");
    EXPECT_NE(ReadFile(dir.path() + "/stderr").find("RECOVERY.VSN"), std::string::npos);

    // The next run offers it in the pick list.
    startVelmor();
    typeAndSettle("\r");  // "Load previous session"
    EXPECT_TRUE(terminal->screenContains("RECOVERY.VSN"));
    terminal->signal(SIGTERM);
    ASSERT_TRUE(terminal->waitForExit());
}

TEST_F(RecoveryTest, HangUpWithNothingUnsavedWritesNoFile) {
    startVelmor();
    terminal->signal(SIGHUP);
    ASSERT_TRUE(terminal->waitForExit());
    EXPECT_EQ(ReadFile(dir.path() + "/RECOVERY.VSN"), "");
    EXPECT_EQ(ReadFile(dir.path() + "/stderr").find("RECOVERY"), std::string::npos);
}

}  // namespace
}  // namespace velmor::pty
