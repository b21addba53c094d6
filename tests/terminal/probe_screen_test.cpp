// The terminal backend's screen handling through the probe: sizes other than 80 x 25, and the
// user's terminal given back whatever ends the program.
#include <signal.h>
#include <sys/wait.h>

#include "probe_fixture.h"

namespace velmor::pty {
namespace {

TEST_F(ProbeTest, ASmallTerminalShowsANoticeUntilEnlarged) {
    startProbe();
    terminal->resize(20, 70);
    ASSERT_TRUE(terminal->waitUntil([&] { return terminal->screenContains("needs a terminal of at least 80 x 25"); }));
    ASSERT_TRUE(terminal->waitUntilIdle());
    EXPECT_TRUE(terminal->screenContains("This one is 70 x 20: please enlarge it."));
    EXPECT_FALSE(terminal->screenContains("ABCDEFGHIJKLMNOPQRSTUVWXYZ"));  // nothing of the page is left
    terminal->send("k");  // typed while the page cannot be seen: dropped
    ASSERT_TRUE(terminal->waitUntilIdle());
    terminal->resize(25, 80);
    ASSERT_TRUE(terminal->waitUntil([&] { return terminal->screenContains("ABCDEFGHIJKLMNOPQRSTUVWXYZ"); }));
    ASSERT_TRUE(terminal->waitUntilIdle());
    EXPECT_FALSE(terminal->screenContains("needs a terminal"));
    EXPECT_EQ(terminal->text(3, 1, 10), "@ABCDEFGHI");
    terminal->send("m");
    ASSERT_TRUE(terminal->waitUntilIdle());
    EXPECT_EQ(keysShown(), std::vector<std::string>{"c109"});
}

TEST_F(ProbeTest, ATerminalTooLargeForCursesIsTakenAs80By25) {
    // Curses counts rows and columns in 16 bits: 32768 of either is beyond it.
    struct Case {
        int rows, columns;
    };
    for (const Case& c : {Case{32768, 80}, Case{25, 32768}, Case{65535, 65535}}) {
        SCOPED_TRACE(std::to_string(c.rows) + " x " + std::to_string(c.columns));
        for (bool atStart : {true, false}) {
            SCOPED_TRACE(atStart ? "from the start" : "after a resize");
            terminal = std::make_unique<PtyTerminal>();
            if (atStart) terminal->claimSize(c.rows, c.columns);
            terminal->start({.arguments = {ProbeBinary()},
                             .environment = TestEnvironment(home.path()),
                             .directory = home.path(),
                             .stderrFile = home.path() + "/stderr"});
            ASSERT_TRUE(terminal->waitUntilIdle());
            if (!atStart) {
                terminal->claimSize(c.rows, c.columns);
                ASSERT_TRUE(terminal->waitUntilIdle());
            }
            terminal->send("m");
            ASSERT_TRUE(terminal->waitUntilIdle()) << "the probe has ended";
            EXPECT_EQ(keysShown(), std::vector<std::string>{"c109"});
            EXPECT_EQ(terminal->text(3, 1, 10), "@ABCDEFGHI") << "the page at the top left";
            terminal->send("\x18");  // Ctrl-X ends the probe
            auto status = terminal->waitForExit();
            ASSERT_TRUE(status);
            EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << "status " << *status;
        }
    }
}

TEST_F(ProbeTest, ALargerTerminalShowsThePageCentred) {
    startProbe();
    terminal->resize(31, 100);  // 3 rows above the page, 10 columns beside it
    ASSERT_TRUE(terminal->waitUntil([&] { return terminal->text(6, 11, 10) == "@ABCDEFGHI"; }));
    ASSERT_TRUE(terminal->waitUntilIdle());
    EXPECT_EQ(terminal->text(4, 12, 3), "☺☻♥");
    EXPECT_EQ(terminal->text(3, 1, 100), std::string(100, ' '));
    EXPECT_EQ(terminal->colours(3, 50).background, 0);  // the margin takes the border colour
    EXPECT_EQ(terminal->colours(12, 10).background, 0);
    terminal->send("n");
    ASSERT_TRUE(terminal->waitUntilIdle());
    EXPECT_EQ(keysShown(28), std::vector<std::string>{"c110"});
    terminal->resize(25, 80);
    ASSERT_TRUE(terminal->waitUntil([&] { return terminal->text(3, 1, 10) == "@ABCDEFGHI"; }));
    ASSERT_TRUE(terminal->waitUntilIdle());
    EXPECT_EQ(keysShown(), std::vector<std::string>{"c110"});
}

// Starts the probe on a terminal that shows a shell prompt and checks, once the probe has
// ended, that the prompt and the terminal's modes are back.
class ProbeRestoreTest : public ProbeTest {
protected:
    void startOnAPrompt() {
        terminal = std::make_unique<PtyTerminal>();
        terminal->printLocally("user@host:~$ ");
        terminal->start({.arguments = {ProbeBinary()},
                         .environment = TestEnvironment(home.path()),
                         .directory = home.path(),
                         .stderrFile = home.path() + "/stderr"});
        ASSERT_TRUE(terminal->waitUntilIdle());
        before = terminal->initialModes();
        ASSERT_NE(terminal->modes().c_lflag, before.c_lflag);  // taken over
        ASSERT_TRUE(terminal->altScreen());
        ASSERT_FALSE(terminal->screenContains("user@host"));
    }

    void expectRestored() {
        EXPECT_FALSE(terminal->altScreen());
        EXPECT_TRUE(terminal->cursorVisible());
        EXPECT_EQ(terminal->text(1, 1, 13), "user@host:~$ ");
        termios after = terminal->modes();
        EXPECT_EQ(after.c_lflag, before.c_lflag);  // echo, line editing, signals
        EXPECT_EQ(after.c_iflag, before.c_iflag);  // CR to NL, flow control
        EXPECT_EQ(after.c_oflag, before.c_oflag);
    }

    termios before{};
};

TEST_F(ProbeRestoreTest, AfterANormalEnd) {
    startOnAPrompt();
    terminal->send("\x18");  // Ctrl-X ends the probe
    auto status = terminal->waitForExit();
    ASSERT_TRUE(status);
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0);
    expectRestored();
}

TEST_F(ProbeRestoreTest, AfterAStopSignal) {
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(strsignal(sig));
        startOnAPrompt();
        terminal->signal(sig);
        auto status = terminal->waitForExit();
        ASSERT_TRUE(status);
        EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 128 + sig);  // the probe's own way of telling
        expectRestored();
    }
}

TEST_F(ProbeRestoreTest, AfterAFatalSignal) {
    startOnAPrompt();
    terminal->signal(SIGSEGV);
    auto status = terminal->waitForExit();
    ASSERT_TRUE(status);
    EXPECT_FALSE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0);
    expectRestored();
}

TEST_F(ProbeRestoreTest, AfterAStackOverflow) {
    // The fatal-signal handler cannot run on the exhausted stack: it needs one of its own.
    startOnAPrompt();
    terminal->send("\x0f");  // Ctrl-O overflows the probe's stack
    auto status = terminal->waitForExit();
    ASSERT_TRUE(status);
    EXPECT_FALSE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0);
    expectRestored();
}

}  // namespace
}  // namespace velmor::pty
