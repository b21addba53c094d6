// The real program in an 80 x 25 pseudo-terminal, as a user's terminal shows it.
#include <signal.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>

#include "platform/terminal/terminal_palette.h"
#include "velmor_fixture.h"

namespace velmor::pty {
namespace {

// What xterm-256color is given for a DOS colour: the nearest of its palette to the PC's.
int Shown(int dosColour) { return Nearest256(VgaColour(dosColour)); }

constexpr int kRed = 4, kBlue = 1, kGreen = 2, kLightGrey = 7, kYellow = 14, kWhite = 15;

TEST_F(VelmorTest, TheMainScreenAsTheUserSeesIt) {
    startVelmor();
    // The block frame, red on blue; full blocks are blanks in their colour.
    EXPECT_EQ(terminal->glyph(1, 1), U' ');
    EXPECT_EQ(terminal->colours(1, 1).background, Shown(kRed));
    EXPECT_EQ(terminal->glyph(1, 40), U'▀');
    EXPECT_EQ(terminal->glyph(25, 40), U'▄');
    EXPECT_EQ(terminal->glyph(12, 80), U' ');
    EXPECT_EQ(terminal->colours(12, 80).background, Shown(kRed));
    EXPECT_EQ(terminal->colours(1, 40).foreground, Shown(kRed));
    EXPECT_EQ(terminal->colours(1, 40).background, Shown(kBlue));
    // The introduction, yellow on blue, and the name box.
    EXPECT_EQ(terminal->text(4, 39, 36), "Velmor is a Brainstorming Program to");
    EXPECT_EQ(terminal->text(17, 39, 31), "of creative New Business ideas.");
    EXPECT_EQ(terminal->text(19, 39, 29), "This program is dedicated to:");
    EXPECT_EQ(terminal->colours(4, 39).foreground, Shown(kYellow));
    EXPECT_EQ(terminal->colours(4, 39).background, Shown(kBlue));
    EXPECT_EQ(terminal->text(21, 53, 11), "┌─────────┐");
    EXPECT_EQ(terminal->text(22, 53, 11), "│ Ann Lee │");
    EXPECT_EQ(terminal->text(23, 53, 11), "└─────────┘");
    // The menu: a frame in yellow on green, items light grey on red, the marked one white
    // between its arrows, hot letters yellow.
    EXPECT_EQ(terminal->text(2, 3, 4), "┌───");
    EXPECT_NE(terminal->rowText(2).find(" MAIN MENU  F1= Help "), std::string::npos);
    EXPECT_EQ(terminal->colours(2, 3).foreground, Shown(kYellow));
    EXPECT_EQ(terminal->colours(2, 3).background, Shown(kGreen));
    EXPECT_EQ(terminal->text(4, 5, 22), "►Load previous session");
    EXPECT_EQ(terminal->glyph(4, 30), U'◄');
    EXPECT_EQ(terminal->colours(4, 8).foreground, Shown(kWhite));
    EXPECT_EQ(terminal->colours(4, 8).background, Shown(kRed));
    EXPECT_EQ(terminal->text(22, 6, 11), "Quit Velmor");
    EXPECT_EQ(terminal->colours(22, 6).foreground, Shown(kYellow));  // the hot letter
    EXPECT_EQ(terminal->colours(22, 7).foreground, Shown(kLightGrey));
    EXPECT_EQ(terminal->colours(22, 7).background, Shown(kRed));
    EXPECT_EQ(markedItem(), 1);
    EXPECT_FALSE(terminal->cursorVisible());
    EXPECT_EQ(stderrText(), "");
}

TEST_F(VelmorTest, KeysAsTerminalsSendThem) {
    startVelmor();
    terminal->sendKey(VTERM_KEY_DOWN);  // the terminal's own form: ESC O B in keypad mode
    ASSERT_TRUE(terminal->waitUntilIdle());
    EXPECT_EQ(markedItem(), 2);
    press("\x1b[B");  // the other form
    EXPECT_EQ(markedItem(), 3);
    press("\x1bOA");
    EXPECT_EQ(markedItem(), 2);
    press("\x1b[A\x1b[A");
    EXPECT_EQ(markedItem(), 10);  // Up on the first item wraps round
    press("\x1b");                // a lone Esc: the menu starts again on its first item
    EXPECT_EQ(markedItem(), 1);
    EXPECT_TRUE(terminal->screenContains("Velmor is a Brainstorming Program to"));

    terminal->sendKey(static_cast<VTermKey>(VTERM_KEY_FUNCTION(1)));  // F1: the main menu's help
    ASSERT_TRUE(terminal->waitUntilIdle());
    EXPECT_TRUE(terminal->screenContains("<Ctrl-F1 Index>")) << screenDump();
    press("\x1b");
    EXPECT_FALSE(terminal->screenContains("<Ctrl-F1 Index>"));
    terminal->sendKey(static_cast<VTermKey>(VTERM_KEY_FUNCTION(1)), VTERM_MOD_CTRL);  // Ctrl-F1: the index
    ASSERT_TRUE(terminal->waitUntilIdle());
    EXPECT_TRUE(terminal->screenContains("<Esc=Exit>")) << screenDump();
    EXPECT_FALSE(terminal->screenContains("<Ctrl-F1 Index>"));
    press("\x1b");
    EXPECT_FALSE(terminal->screenContains("<Esc=Exit>"));
    EXPECT_EQ(markedItem(), 1);
}

TEST_F(VelmorTest, ResizingBelowAndAbove80By25) {
    startVelmor();
    press("\x1b[B");
    terminal->resize(24, 80);
    ASSERT_TRUE(terminal->waitUntil([&] { return terminal->screenContains("needs a terminal of at least 80 x 25"); }));
    ASSERT_TRUE(terminal->waitUntilIdle());
    EXPECT_FALSE(terminal->screenContains("MAIN MENU"));
    terminal->resize(25, 80);
    ASSERT_TRUE(terminal->waitUntil([&] { return terminal->screenContains("MAIN MENU"); }));
    ASSERT_TRUE(terminal->waitUntilIdle());
    EXPECT_EQ(markedItem(), 2);
    EXPECT_EQ(terminal->text(22, 53, 11), "│ Ann Lee │");
    terminal->resize(29, 90);  // two rows above the screen, five columns beside it
    ASSERT_TRUE(terminal->waitUntil([&] { return terminal->text(6, 44, 6) == "Velmor"; }));
    ASSERT_TRUE(terminal->waitUntilIdle());
    EXPECT_EQ(markedItem(2, 5), 2);
    EXPECT_EQ(terminal->colours(1, 1).background, Shown(kRed));  // the border colour around the screen
    EXPECT_EQ(terminal->colours(15, 88).background, Shown(kRed));
    press("\x1b[B");
    EXPECT_EQ(markedItem(2, 5), 3);
}

TEST_F(VelmorTest, QuittingGivesTheTerminalBack) {
    startVelmor();
    press("Q");
    EXPECT_TRUE(terminal->screenContains("Session not saved!"));
    terminal->send("Y");
    auto status = terminal->waitForExit();
    ASSERT_TRUE(status);
    EXPECT_TRUE(WIFEXITED(*status));
    EXPECT_EQ(WEXITSTATUS(*status), 0);
    expectTerminalRestored();
    EXPECT_EQ(stderrText(), "");
}

// The Linux console has no alternate screen: Velmor clears what it drew, as the PC's program
// left a blank screen.
TEST_F(VelmorTest, QuittingLeavesNothingOnATerminalWithoutAnAlternateScreen) {
    startVelmorIn("linux", "C.UTF-8", {"--no-sound"});
    ASSERT_FALSE(terminal->altScreen());
    press("Q");
    EXPECT_TRUE(terminal->screenContains("Session not saved!"));
    terminal->send("Y");
    auto status = terminal->waitForExit();
    ASSERT_TRUE(status);
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << "status " << *status;
    expectTerminalRestored(false);
    EXPECT_EQ(stderrText(), "");
}

TEST_F(VelmorTest, PlaysThroughTheSoundDeviceAndClosesItWhenQuiet) {
    // SDL's silent "dummy" device stands in for a sound card: the tune and the sound effect of
    // the quit question go through the device, which is closed in between, when quiet, so
    // that the waiting program costs no CPU.
    startVelmor({}, {"SDL_AUDIODRIVER=dummy"});
    EXPECT_TRUE(terminal->waitUntil([&] { return SoundDeviceThreads(terminal->pid()) == 0; }));
    terminal->send("Q");
    EXPECT_TRUE(terminal->waitUntil([&] { return SoundDeviceThreads(terminal->pid()) == 1; }));
    ASSERT_TRUE(terminal->waitUntilIdle());
    EXPECT_TRUE(terminal->screenContains("Session not saved!"));
    terminal->send("Y");
    auto status = terminal->waitForExit();
    ASSERT_TRUE(status);
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << "status " << *status << stderrText();
    expectTerminalRestored();
    EXPECT_EQ(stderrText(), "");
}

// Every signal whose default would end the program ends Velmor as SIGTERM does: the terminal
// given back, the unsaved work kept, and the end by that signal (without a core dump) for the
// shell to see. Some come from keys typed in the terminal.
struct StopSignal {
    const char* name;
    int signal;
    std::string typed;  // what the user types that makes the terminal send it; empty: kill
};

void PrintTo(const StopSignal& stop, std::ostream* out) { *out << stop.name; }

class StoppedBy : public VelmorTest, public ::testing::WithParamInterface<StopSignal> {};

TEST_P(StoppedBy, KeepsTheUnsavedWorkAndGivesTheTerminalBack) {
    const StopSignal& stop = GetParam();
    startVelmor();
    press("G");  // goal and criteria
    press("G");  // the goal
    press("Sell warm bread at dawn\r");
    EXPECT_TRUE(terminal->screenContains(" GOAL/CRITERIA F1= Help ")) << screenDump();
    if (stop.typed.empty()) terminal->signal(stop.signal);
    else terminal->send(stop.typed);
    auto status = terminal->waitForExit();
    ASSERT_TRUE(status) << "still running";
    EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == stop.signal) << "status " << *status;
    EXPECT_FALSE(WCOREDUMP(*status));
    expectTerminalRestored();
    std::ifstream recovery(home.path() + "/RECOVERY.VSN");
    std::string saved((std::istreambuf_iterator<char>(recovery)), std::istreambuf_iterator<char>());
    EXPECT_NE(saved.find("Sell warm bread at dawn"), std::string::npos) << saved;
    EXPECT_NE(stderrText().find("velmor: your unsaved work is kept in RECOVERY.VSN"), std::string::npos)
        << stderrText();
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(EverySignalThatEndsAProgram, StoppedBy, ::testing::Values(
    StopSignal{"SIGTERM",   SIGTERM,   ""},
    StopSignal{"SIGHUP",    SIGHUP,    ""},
    StopSignal{"SIGINT",    SIGINT,    ""},
    StopSignal{"CtrlC",     SIGINT,    "\x03"},
    StopSignal{"SIGQUIT",   SIGQUIT,   ""},
    StopSignal{"CtrlBackslash", SIGQUIT, "\x1c"},
    StopSignal{"SIGUSR1",   SIGUSR1,   ""},
    StopSignal{"SIGUSR2",   SIGUSR2,   ""},
    StopSignal{"SIGALRM",   SIGALRM,   ""},
    StopSignal{"SIGXCPU",   SIGXCPU,   ""},
    StopSignal{"SIGVTALRM", SIGVTALRM, ""},
    StopSignal{"SIGPROF",   SIGPROF,   ""},
    StopSignal{"SIGPWR",    SIGPWR,    ""},
    StopSignal{"SIGSTKFLT", SIGSTKFLT, ""},
    StopSignal{"SIGIO",     SIGIO,     ""},
    StopSignal{"SIGRTMIN",  SIGRTMIN,  ""},
    StopSignal{"SIGRTMAX",  SIGRTMAX,  ""}),
    [](const ::testing::TestParamInfo<StopSignal>& param) { return std::string(param.param.name); });
// clang-format on

// A pipe or socket whose reader has gone makes a write fail (EPIPE), as it should: the signal
// that would end the program for it is ignored.
TEST_F(VelmorTest, SigpipeIsIgnored) {
    startVelmor();
    terminal->signal(SIGPIPE);
    press("\x1b[B");
    EXPECT_EQ(markedItem(), 2) << screenDump();
    press("Q");
    terminal->send("Y");
    auto status = terminal->waitForExit();
    ASSERT_TRUE(status);
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << "status " << *status;
    expectTerminalRestored();
}

// The terminal's own size counts, whatever LINES and COLUMNS say: exported by a shell or a
// script for another terminal, they would have Velmor ask for a larger one, or draw off-screen.
TEST_F(VelmorTest, ExportedLinesAndColumnsDoNotOverrideTheTerminalsSize) {
    for (const auto& [lines, columns] : {std::pair{"LINES=24", "COLUMNS=80"}, std::pair{"LINES=50", "COLUMNS=200"}}) {
        SCOPED_TRACE(std::string(lines) + " " + columns);
        startVelmor({"--no-sound"}, {lines, columns});  // in 80 x 25: the main menu shows
        EXPECT_EQ(markedItem(), 1) << screenDump();
        EXPECT_EQ(terminal->text(4, 39, 36), "Velmor is a Brainstorming Program to");
        press("\x1b[B");
        EXPECT_EQ(markedItem(), 2);
        terminal->signal(SIGTERM);
        ASSERT_TRUE(terminal->waitForExit());
    }
}

// A terminal type that cannot place the cursor (dumb, a printer or a teletype) would have Velmor
// run blind: refused as an unknown type is, before anything is written to the terminal.
TEST_F(VelmorTest, ATerminalTypeWithoutCursorAddressingIsRefused) {
    for (std::string term : {"dumb", "lpr", "tty33"}) {
        SCOPED_TRACE(term);
        terminal = std::make_unique<PtyTerminal>();
        terminal->start({.arguments = {VelmorBinary(), "--no-sound"},
                         .environment = TestEnvironment(home.path(), term),
                         .directory = home.path(),
                         .stderrFile = home.path() + "/stderr"});
        auto status = terminal->waitForExit();
        ASSERT_TRUE(status) << "still running";
        EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 2) << "status " << *status;
        EXPECT_EQ(stderrText(), "velmor: Velmor runs in a terminal: the terminal type '" + term +
                                    "' cannot place the cursor on the screen\n");
        EXPECT_EQ(terminal->output(), "");
    }
}

TEST_F(VelmorTest, RefusesToRunWithoutATerminal) {
    std::string command = VelmorBinary() + " --no-sound </dev/null >" + home.path() + "/out 2>" + home.path() + "/err";
    int status = std::system(command.c_str());
    EXPECT_EQ(WEXITSTATUS(status), 2);
    std::ifstream err(home.path() + "/err");
    std::string text((std::istreambuf_iterator<char>(err)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "velmor: Velmor runs in a terminal: standard input and output must be a terminal\n");
}

TEST_F(VelmorTest, AnUnknownOptionIsToldAndRefused) {
    std::string command = VelmorBinary() + " --colour=red >" + home.path() + "/out 2>" + home.path() + "/err";
    int status = std::system(command.c_str());
    EXPECT_EQ(WEXITSTATUS(status), 2);
    std::ifstream err(home.path() + "/err");
    std::string text((std::istreambuf_iterator<char>(err)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "velmor: unknown option '--colour'\nTry 'velmor --help' for more information.\n");
}

}  // namespace
}  // namespace velmor::pty
