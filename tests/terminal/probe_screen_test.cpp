// The terminal backend's screen handling through the probe: sizes other than 80 x 25, and the
// user's terminal given back whatever ends the program.
#include <signal.h>
#include <sys/wait.h>

#include "platform/terminal/terminal_palette.h"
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
// ended, that the terminal's modes are back and nothing of the probe is left on its screen:
// on a terminal with an alternate screen the prompt is back; on one without (the Linux
// console, whose screen the probe drew over) the screen is blank in the terminal's colours.
// The kinds of terminal, and whether each has an alternate screen.
struct RestoreCase {
    const char* term;
    bool altScreen;
};
constexpr RestoreCase kRestoreCases[] = {{"xterm-256color", true}, {"linux", false}};

class ProbeRestoreTest : public ProbeTest {
protected:
    void startOnAPrompt(const RestoreCase& kind) {
        SCOPED_TRACE(kind.term);
        kind_ = kind;
        terminal = std::make_unique<PtyTerminal>();
        terminal->printLocally("user@host:~$ ");
        terminal->start({.arguments = {ProbeBinary()},
                         .environment = TestEnvironment(home.path(), kind.term),
                         .directory = home.path(),
                         .stderrFile = home.path() + "/stderr"});
        ASSERT_TRUE(terminal->waitUntilIdle());
        before = terminal->initialModes();
        ASSERT_NE(terminal->modes().c_lflag, before.c_lflag);  // taken over
        ASSERT_EQ(terminal->altScreen(), kind.altScreen);
        ASSERT_FALSE(terminal->screenContains("user@host"));
    }

    void expectRestored() {
        SCOPED_TRACE(kind_.term);
        EXPECT_FALSE(terminal->altScreen());
        EXPECT_TRUE(terminal->cursorVisible());
        if (kind_.altScreen) {
            EXPECT_EQ(terminal->text(1, 1, 13), "user@host:~$ ");
        }
        for (int row = kind_.altScreen ? 2 : 1; row <= 25; ++row) {
            EXPECT_EQ(terminal->rowText(row), std::string(80, ' ')) << "row " << row;
            EXPECT_EQ(terminal->colours(row, 1).background, -1) << "row " << row;
        }
        termios after = terminal->modes();
        EXPECT_EQ(after.c_lflag, before.c_lflag);  // echo, line editing, signals
        EXPECT_EQ(after.c_iflag, before.c_iflag);  // CR to NL, flow control
        EXPECT_EQ(after.c_oflag, before.c_oflag);
    }

    termios before{};
    RestoreCase kind_{};
};

TEST_F(ProbeRestoreTest, AfterANormalEnd) {
    for (const RestoreCase& kind : kRestoreCases) {
        startOnAPrompt(kind);
        terminal->send("\x18");  // Ctrl-X ends the probe
        auto status = terminal->waitForExit();
        ASSERT_TRUE(status);
        EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0);
        expectRestored();
    }
}

TEST_F(ProbeRestoreTest, AfterAStopSignal) {
    for (const RestoreCase& kind : kRestoreCases) {
        for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
            SCOPED_TRACE(strsignal(sig));
            startOnAPrompt(kind);
            terminal->signal(sig);
            auto status = terminal->waitForExit();
            ASSERT_TRUE(status);
            EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 128 + sig);  // the probe's own way of telling
            expectRestored();
        }
    }
}

TEST_F(ProbeRestoreTest, AfterAFatalSignal) {
    for (const RestoreCase& kind : kRestoreCases) {
        startOnAPrompt(kind);
        terminal->signal(SIGSEGV);
        auto status = terminal->waitForExit();
        ASSERT_TRUE(status);
        EXPECT_FALSE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0);
        expectRestored();
    }
}

TEST_F(ProbeRestoreTest, AfterAStackOverflow) {
    // The fatal-signal handler cannot run on the exhausted stack: it needs one of its own.
    for (const RestoreCase& kind : kRestoreCases) {
        startOnAPrompt(kind);
        terminal->send("\x0f");  // Ctrl-O overflows the probe's stack
        auto status = terminal->waitForExit();
        ASSERT_TRUE(status);
        EXPECT_FALSE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0);
        expectRestored();
    }
}

// What Velmor sets past ncurses comes back after the worst of ends, too: the Linux console's
// palette, xterm's Alt key and the cursor's colour.
TEST_F(ProbeRestoreTest, TheTerminalsOwnSettingsComeBackAfterAFatalSignal) {
    struct Case {
        const char* term;
        const char* set;
        const char* putBack;
    };
    // clang-format off
    const Case cases[] = {
        {"linux",          "\x1b]P", "\x1b]R"},
        {"xterm-256color", "\x1b[?1036h", "\x1b[?1036r"},
        {"xterm-256color", "\x1b[?1036h", "\x1b]112\x07"},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.putBack);
        terminal = std::make_unique<PtyTerminal>();
        std::vector<std::string> environment = TestEnvironment(home.path(), c.term);
        environment.push_back("XTERM_VERSION=XTerm(379)");
        terminal->start({.arguments = {ProbeBinary(), "vga"},
                         .environment = environment,
                         .directory = home.path(),
                         .stderrFile = home.path() + "/stderr"});
        ASSERT_TRUE(terminal->waitUntilIdle());
        ASSERT_NE(terminal->output().find(c.set), std::string::npos);
        EXPECT_EQ(terminal->output().find(c.putBack), std::string::npos);
        terminal->signal(SIGSEGV);
        ASSERT_TRUE(terminal->waitForExit());
        EXPECT_GT(terminal->output().rfind(c.putBack), terminal->output().rfind(c.set));
        EXPECT_NE(terminal->output().rfind(c.putBack), std::string::npos);
    }
}

// A theme the user set at run time, and the cursor's colour, come back as they were after the
// worst of ends too: the terminal was asked for them when the program started.
TEST_F(ProbeRestoreTest, TheUsersPaletteAndCursorColourComeBackAsTheyWereAfterAFatalSignal) {
    terminal = std::make_unique<PtyTerminal>();
    TerminalColours& theme = terminal->colourSettings();
    theme.answerQueries(true);
    // A theme in xterm's longest form of a colour, on every entry the PC's colours take.
    std::vector<int> entries;
    for (int dos = 0; dos < 16; ++dos) entries.push_back(Nearest256(VgaColour(dos)));
    for (int entry : entries) theme.setEntry(entry, "rgbi:0.0667/0.1333/0." + std::to_string(1000 + entry));
    theme.setCursor("rgb:1234/5678/9abc");
    std::vector<std::string> environment = TestEnvironment(home.path());
    environment.push_back("COLORTERM=truecolor");
    environment.push_back("XTERM_VERSION=XTerm(379)");  // the Alt keys too
    terminal->start({.arguments = {ProbeBinary(), "vga"},
                     .environment = environment,
                     .directory = home.path(),
                     .stderrFile = home.path() + "/stderr"});
    ASSERT_TRUE(terminal->waitUntilIdle());
    ASSERT_EQ(theme.entry(entries[0]), "rgb:00/00/00");  // the PC's black for the run
    terminal->signal(SIGSEGV);
    ASSERT_TRUE(terminal->waitForExit());
    for (int entry : entries) EXPECT_EQ(theme.entry(entry), "rgbi:0.0667/0.1333/0." + std::to_string(1000 + entry));
    EXPECT_EQ(theme.cursor(), "rgb:1234/5678/9abc");
    EXPECT_EQ(theme.wholeResets(), 0);
    EXPECT_FALSE(terminal->altScreen());
}

}  // namespace
}  // namespace velmor::pty
