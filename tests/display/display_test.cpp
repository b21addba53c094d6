// The real program's window on an X server of the test's own (Xvfb), made to misbehave as real
// displays do: a window manager that never shows the window, a server that goes away.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/window/opening_watch.h"
#include "pty_terminal.h"
#include "x_server.h"

namespace velmor::test {
namespace {

using pty::PtyTerminal;
using namespace std::chrono_literals;

constexpr const char* kXdotool = "/usr/bin/xdotool";
// The opening picture, tune and pauses take a few seconds before the main menu waits.
constexpr std::chrono::milliseconds kStartUp{60000};

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class WindowOnADisplay : public ::testing::Test {
protected:
    void SetUp() override {
        if (!XServer::Installed())
            GTEST_SKIP() << "Xvfb is not installed (Debian package xvfb): the window is not tried on a real display";
        server = std::make_unique<XServer>();
    }

    std::vector<std::string> environment() const {
        return {"PATH=/usr/bin:/bin", "HOME=" + home.path(), "XDG_CONFIG_HOME=" + home.path() + "/.config",
                "LANG=C.UTF-8", "DISPLAY=" + server->display()};
    }

    // Starts Velmor in its window (the pseudo-terminal only holds its standard input and output).
    void startVelmor() {
        program = std::make_unique<PtyTerminal>();
        std::vector<std::string> env = environment();
        for (const char* name : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"})
            if (const char* value = std::getenv(name)) env.push_back(std::string(name) + "=" + value);
        program->start(
            {.arguments = {VELMOR_BINARY, "--window", "--no-sound", "--first-name", "Ann", "--last-name", "Lee"},
             .environment = env,
             .directory = home.path(),
             .stderrFile = home.path() + "/stderr"});
    }

    // Types into the window as a user at the display's keyboard does.
    void xdotool(std::vector<std::string> arguments) {
        ASSERT_EQ(access(kXdotool, X_OK), 0) << "xdotool is not installed (Debian package xdotool)";
        arguments.insert(arguments.begin(), kXdotool);
        ASSERT_EQ(RunClient(arguments, environment()), 0) << arguments[1];
    }

    std::string stderrText() const { return ReadFile(home.path() + "/stderr"); }

    pty::TempDir home;
    std::unique_ptr<XServer> server;
    std::unique_ptr<PtyTerminal> program;
};

// The X server goes away under the window (it crashed, the remote session closed): the work is
// kept as when a terminal closes, and Velmor ends as a hang-up ends it.
TEST_F(WindowOnADisplay, ADisplayThatGoesAwayKeepsTheWork) {
    startVelmor();
    ASSERT_TRUE(program->waitUntilIdle(kStartUp)) << "no main menu" << stderrText();
    xdotool({"search", "--sync", "--class", "^velmor$", "windowfocus", "--sync"});
    xdotool({"key", "g"});  // goal and criteria
    ASSERT_TRUE(program->waitUntilIdle());
    xdotool({"key", "g"});  // the goal
    xdotool({"type", "--delay", "20", "Sell warm bread"});
    xdotool({"key", "Return"});
    ASSERT_TRUE(program->waitUntilIdle());  // back at the goal and criteria menu
    server->kill();
    auto status = program->waitForExit();
    ASSERT_TRUE(status) << "still running";
    EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == SIGHUP) << "status " << *status << stderrText();
    EXPECT_EQ(ReadFile(home.path() + "/RECOVERY.VSN"), "\"Sell warm bread\",0,0,0,0\r\n");
    EXPECT_EQ(stderrText(), "velmor: the display has gone away\nvelmor: your unsaved work is kept in RECOVERY.VSN\n");
}

// A window manager that never maps the window: Velmor waits for its window to appear, still
// ending at a stop request, and tells a window that never comes.
class WindowThatNeverAppears : public WindowOnADisplay {
protected:
    void startVelmorUnderIt() {
        windowManager = std::make_unique<Helper>(std::vector<std::string>{STUCK_WINDOW_MANAGER}, environment());
        ASSERT_EQ(windowManager->nextLine(30s), "ready");
        startVelmor();
        ASSERT_EQ(windowManager->nextLine(kStartUp), "map request") << stderrText();
    }

    std::unique_ptr<Helper> windowManager;
};

TEST_F(WindowThatNeverAppears, AStopRequestIsHonouredMeanwhile) {
    for (int stop : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(strsignal(stop));
        startVelmorUnderIt();
        program->signal(stop);
        auto status = program->waitForExit();
        ASSERT_TRUE(status) << "still running";
        EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == stop) << "status " << *status;
        EXPECT_EQ(stderrText(), "");
    }
}

TEST_F(WindowThatNeverAppears, IsToldAfterAFewSeconds) {
    startVelmorUnderIt();
    auto status = program->waitForExit(std::chrono::seconds(kWindowAppearSeconds) + 30s);
    ASSERT_TRUE(status) << "still running";
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 2) << "status " << *status;
    EXPECT_EQ(stderrText(), "velmor: cannot open a window: the display did not show it within " +
                                std::to_string(kWindowAppearSeconds) + " seconds\n");
}

}  // namespace
}  // namespace velmor::test
