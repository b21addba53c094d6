// Velmor as the PC showed it, in whatever terminal it runs: the PC's palette, blocks without
// seams or '#', the PC's cursor, a bell that reaches the user, and keys every terminal can send.
#include <signal.h>
#include <sys/wait.h>

#include <cstdio>
#include <string_view>
#include <utility>

#include "platform/terminal/dos_colours.h"
#include "platform/terminal/terminal_palette.h"
#include "platform/vga_palette.h"
#include "velmor_fixture.h"

namespace velmor::pty {
namespace {

constexpr int kBlue = 1, kRed = 4;
constexpr Rgb24 kVgaBlue = 0x0000AA, kVgaRed = 0xAA0000;

// The introduction's text, yellow on blue, and the frame's top half block, red on blue.
constexpr int kIntroRow = 4, kIntroColumn = 39;
constexpr int kFrameRow = 1, kFrameColumn = 40;

class LookTest : public VelmorTest {
protected:
    // Starts velmor in a terminal of the given type and locale, with more of the environment.
    void startIn(const std::string& term, const std::string& lang, std::vector<std::string> options,
                 std::vector<std::string> more = {}) {
        startVelmorIn(term, lang, std::move(options), std::move(more));
    }

    void quit() {
        press("Q");
        terminal->send("Y");
        auto status = terminal->waitForExit();
        ASSERT_TRUE(status);
        EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << "status " << *status;
    }

    // Ends velmor by quitting (0) or by the signal.
    void endBy(int signal) {
        if (signal == 0) {
            quit();
            return;
        }
        terminal->signal(signal);
        ASSERT_TRUE(terminal->waitForExit());
    }

    size_t sent(std::string_view bytes) const { return terminal->output().find(bytes); }
    size_t sentLast(std::string_view bytes) const { return terminal->output().rfind(bytes); }
};

// The ways a run ends that give the terminal back: quitting, and a stop signal.
constexpr int kEndings[] = {0, SIGTERM};

TEST_F(LookTest, ThePcsPaletteWhereTheTerminalCanShowIt) {
    struct Case {
        const char* what;
        std::string term;
        std::vector<std::string> options;
        std::vector<std::string> environment;
        int blueIndex;  // what the blue is sent as: a palette index, or -2 for 24-bit
        Rgb24 blue;     // as the terminal shows it; 0: not checked
        Rgb24 red;
    };
    const int nearestBlue = Nearest256(VgaColour(kBlue));
    // clang-format off
    const Case cases[] = {
        {"256 colours", "xterm-256color", {"--no-sound"}, {}, nearestBlue, 0, 0},
        // A 24-bit terminal whose palette can be set gets the nearest entries set to the exact
        // colours (below: libvterm does not take palette settings, so it shows the nearest).
        {"direct colour by COLORTERM", "xterm-256color", {"--no-sound"}, {"COLORTERM=truecolor"}, nearestBlue, 0, 0},
        // libvterm reads 24-bit colours only in the form without a colour space (38:2:r:g:b),
        // the one xterm-direct2 sends.
        {"a direct-colour terminal type", "xterm-direct2", {"--no-sound"}, {}, -2, kVgaBlue, kVgaRed},
        {"--palette terminal", "xterm-256color", {"--no-sound", "--palette", "terminal"}, {"COLORTERM=truecolor"},
         AnsiOfDosColour(kBlue), 0, 0},
        {"VELMOR_PALETTE=terminal", "xterm-256color", {"--no-sound"}, {"VELMOR_PALETTE=terminal"},
         AnsiOfDosColour(kBlue), 0, 0},
        {"8 colours", "xterm", {"--no-sound"}, {}, AnsiOfDosColour(kBlue), 0, 0},
        // xterm itself says "xterm" (8 colours) but shows 256; it names its version.
        {"xterm's own 8-colour type", "xterm", {"--no-sound"}, {"XTERM_VERSION=XTerm(379)"}, nearestBlue, 0, 0},
        {"xterm's own type, --palette terminal", "xterm", {"--no-sound", "--palette", "terminal"},
         {"XTERM_VERSION=XTerm(379)"}, AnsiOfDosColour(kBlue), 0, 0},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        startIn(c.term, "C.UTF-8", c.options, c.environment);
        EXPECT_EQ(terminal->colours(kIntroRow, kIntroColumn).background, c.blueIndex);
        if (c.blue != 0) {
            EXPECT_EQ(terminal->backgroundRgb(kIntroRow, kIntroColumn), c.blue);
            EXPECT_EQ(terminal->foregroundRgb(kFrameRow, kFrameColumn), c.red);
            EXPECT_EQ(terminal->backgroundRgb(kFrameRow, 1), c.red);  // a full block: a red blank
        }
        quit();
    }
}

TEST_F(LookTest, ASettablePaletteIsSetToThePcsColoursAndPutBackAtTheEnd) {
    startIn("xterm-256color", "C.UTF-8", {"--no-sound"}, {"COLORTERM=24bit"});
    // xterm's initc: ESC ] 4 ; entry ; rgb:RR/GG/BB ESC \ .
    const std::string setBlue = "\x1b]4;" + std::to_string(Nearest256(VgaColour(kBlue))) + ";rgb:00/00/AA\x1b\\";
    const std::string setBrown = "\x1b]4;" + std::to_string(Nearest256(VgaColour(6))) + ";rgb:AA/55/00\x1b\\";
    EXPECT_NE(terminal->output().find(setBlue), std::string::npos);
    EXPECT_NE(terminal->output().find(setBrown), std::string::npos);
    EXPECT_EQ(terminal->output().find("\x1b]104"), std::string::npos);
    quit();
    // libvterm does not answer what the entries were: they are reset by number, not all 256.
    ASSERT_NE(sentLast("\x1b]104;"), std::string::npos) << "the terminal's own palette is not put back";
    EXPECT_GT(sentLast("\x1b]104;"), sentLast(setBrown));
    EXPECT_EQ(sent("\x1b]104\x07"), std::string::npos);

    startIn("xterm-256color", "C.UTF-8", {"--no-sound"});  // no 24-bit colour: the palette is left alone
    EXPECT_EQ(terminal->output().find("\x1b]4;"), std::string::npos);
    quit();
}

// A theme the user set in the terminal at run time survives Velmor, however it ends: the entries
// it sets are asked for first and put back as they were (or, where the terminal does not answer,
// reset by number); the others are never touched, and the whole palette never reset.
TEST_F(LookTest, OnlyThePaletteEntriesSetArePutBackAsTheyWere) {
    const int black = Nearest256(VgaColour(0)), blue = Nearest256(VgaColour(kBlue));
    const int untouched = 100;  // an entry the PC's colours do not use
    for (bool answers : {true, false}) {
        for (int ending : kEndings) {
            SCOPED_TRACE(std::string(answers ? "answers" : "does not answer") + ", ending " + std::to_string(ending));
            terminal = std::make_unique<PtyTerminal>();
            TerminalColours& theme = terminal->colourSettings();
            theme.answerQueries(answers);
            theme.setEntry(black, "rgb:1111/2222/3333");
            theme.setEntry(untouched, "rgb:aaaa/bbbb/cccc");
            std::vector<std::string> before;
            for (int entry = 0; entry < 256; ++entry) before.push_back(theme.entry(entry));
            startInThisTerminal("xterm-256color", "C.UTF-8", {"--no-sound"}, {"COLORTERM=24bit"});
            EXPECT_EQ(theme.entry(blue), "rgb:00/00/AA");  // the PC's colours for the run
            endBy(ending);
            EXPECT_EQ(theme.wholeResets(), 0);
            EXPECT_EQ(theme.entry(untouched), "rgb:aaaa/bbbb/cccc");
            if (answers) {
                for (int entry = 0; entry < 256; ++entry) EXPECT_EQ(theme.entry(entry), before[entry]) << entry;
            } else {
                // Only its defaults can be asked for by number.
                EXPECT_EQ(theme.entry(black), DefaultEntryColour(black));
                EXPECT_EQ(theme.entry(blue), DefaultEntryColour(blue));
            }
        }
    }
}

// The Linux console's palette is set with its own initc, ESC ] P, the entry in hex and rrggbb,
// and put back with ESC ] R.
TEST_F(LookTest, TheLinuxConsolesPaletteIsThePcsForTheRunAndPutBackAtEveryEnd) {
    for (int ending : kEndings) {
        SCOPED_TRACE(ending);
        startIn("linux", "C.UTF-8", {"--no-sound"});
        for (int dos = 0; dos < 16; ++dos) {
            Rgb colour = VgaColour(dos);
            char entry[16];
            std::snprintf(entry, sizeof entry, "\x1b]P%x%02x%02x%02x", AnsiOfDosColour(dos), colour.red, colour.green,
                          colour.blue);
            EXPECT_NE(sent(entry), std::string::npos) << "DOS colour " << dos;
        }
        EXPECT_EQ(sent("\x1b]R"), std::string::npos);
        endBy(ending);
        ASSERT_NE(sentLast("\x1b]R"), std::string::npos) << "the console's own palette is not put back";
        EXPECT_GT(sentLast("\x1b]R"), sentLast("\x1b]P"));
    }
    startIn("linux", "C.UTF-8", {"--no-sound", "--palette", "terminal"});  // the console's own colours
    EXPECT_EQ(sent("\x1b]P"), std::string::npos);
    quit();
}

// Where the terminal's cursor colour can be set (terminfo Cs, xterm's OSC 12), the cursor takes
// the PC's colour of the character under it, and the terminal's own (OSC 112) comes back.
TEST_F(LookTest, TheCursorHasTheColourOfTheCharacterUnderIt) {
    const std::string yellow = "\x1b]12;rgb:FF/FF/55\x07";  // the goal's field: yellow on blue
    for (int ending : kEndings) {
        SCOPED_TRACE(ending);
        startIn("xterm-256color", "C.UTF-8", {"--no-sound"});
        press("G");
        press("G");
        ASSERT_TRUE(terminal->cursorVisible());
        EXPECT_NE(sent(yellow), std::string::npos);
        EXPECT_EQ(sent("\x1b]112\x07"), std::string::npos);
        press("Sell bread\r");
        press("B");  // back to the main menu
        endBy(ending);
        ASSERT_NE(sentLast("\x1b]112\x07"), std::string::npos) << "the terminal's cursor colour is not put back";
        EXPECT_GT(sentLast("\x1b]112\x07"), sentLast("\x1b]12;"));
    }
    // Nothing where the user keeps the terminal's colours, or the terminal cannot.
    for (const auto& [term, option] : {std::pair{"xterm-256color", "terminal"}, std::pair{"screen-256color", "vga"}}) {
        SCOPED_TRACE(term);
        startIn(term, "C.UTF-8", {"--no-sound", "--palette", option});
        press("G");
        press("G");
        EXPECT_EQ(sent("\x1b]12;"), std::string::npos);
        terminal->signal(SIGTERM);
        ASSERT_TRUE(terminal->waitForExit());
        EXPECT_EQ(sent("\x1b]112"), std::string::npos);
    }
}

// A cursor colour the user set at run time comes back as it was, however Velmor ends.
TEST_F(LookTest, TheUsersOwnCursorColourComesBackAsItWas) {
    for (int ending : kEndings) {
        SCOPED_TRACE(ending);
        terminal = std::make_unique<PtyTerminal>();
        TerminalColours& theme = terminal->colourSettings();
        theme.answerQueries(true);
        theme.setCursor("rgb:1234/5678/9abc");
        startInThisTerminal("xterm-256color", "C.UTF-8", {"--no-sound"});
        press("G");
        press("G");
        EXPECT_EQ(theme.cursor(), "rgb:FF/FF/55");  // the goal's field: yellow on blue
        press("Sell bread\r");
        press("B");  // back to the main menu
        endBy(ending);
        EXPECT_EQ(theme.cursor(), "rgb:1234/5678/9abc");
    }
}

// xterm's default sends Alt-1 as "±", which is no key: for the run, Alt+key sends Esc and the
// key (metaSendsEscape), and the user's own setting is saved before and put back after.
TEST_F(LookTest, InXtermAltKeysSendEscForTheRun) {
    const std::string xterm = "XTERM_VERSION=XTerm(379)";
    for (int ending : kEndings) {
        SCOPED_TRACE(ending);
        startIn("xterm-256color", "C.UTF-8", {"--no-sound"}, {xterm});
        EXPECT_NE(sent("\x1b[?1036s\x1b[?1036h"), std::string::npos);
        EXPECT_EQ(sent("\x1b[?1036r"), std::string::npos);
        press("\0331");  // what Alt-1 sends now
        EXPECT_TRUE(terminal->screenContains("<Ctrl-F1 Index>")) << screenDump();
        press("\x1b");
        endBy(ending);
        EXPECT_GT(sentLast("\x1b[?1036r"), sentLast("\x1b[?1036h"));
    }
    // Other terminals send Esc for Alt already; a tmux started from xterm inherits its variable.
    for (const auto& [term, environment] :
         {std::pair{"xterm-256color", ""}, std::pair{"tmux-256color", xterm.c_str()}}) {
        SCOPED_TRACE(term);
        startIn(term, "C.UTF-8", {"--no-sound"}, {environment});
        quit();
        EXPECT_EQ(sent("\x1b[?1036"), std::string::npos);
    }
}

TEST_F(LookTest, NoHashOrQuestionMarkForWhatTheScreenDraws) {
    struct Case {
        std::string term;
        std::string lang;
    };
    // clang-format off
    const Case cases[] = {
        {"xterm-256color", "C.UTF-8"}, {"xterm", "C.UTF-8"},         {"xterm-256color", "C"},
        {"linux", "C"},                {"tmux-256color", "C.UTF-8"}, {"screen", "C.UTF-8"},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.term + " " + c.lang);
        startIn(c.term, c.lang, {"--no-sound"});
        for (int row = 1; row <= 25; ++row) {
            std::string text = terminal->rowText(row);
            EXPECT_EQ(text.find_first_of("#?"), std::string::npos) << "row " << row << screenDump();
        }
        EXPECT_EQ(terminal->glyph(1, 1), U' ');  // the frame's full block
        quit();
    }
}

TEST_F(LookTest, TheCursorIsTheUnderlineAndTheUsersOwnComesBack) {
    startVelmor();
    EXPECT_EQ(terminal->cursorShape(), VTERM_PROP_CURSORSHAPE_UNDERLINE);
    EXPECT_TRUE(terminal->cursorBlinks());
    quit();
    EXPECT_EQ(terminal->cursorShape(), VTERM_PROP_CURSORSHAPE_BLOCK);
    EXPECT_FALSE(terminal->cursorBlinks());

    startVelmor();
    EXPECT_EQ(terminal->cursorShape(), VTERM_PROP_CURSORSHAPE_UNDERLINE);
    terminal->signal(SIGTERM);
    ASSERT_TRUE(terminal->waitForExit());
    EXPECT_EQ(terminal->cursorShape(), VTERM_PROP_CURSORSHAPE_BLOCK);
    expectTerminalRestored();
}

// Ctrl-Z stops Velmor as it stops any program run from a shell. While it is stopped the terminal
// is the user's, as Velmor found it: the shell's screen and modes, the cursor's shape and
// colour, the palette, xterm's Alt keys. Once it continues (fg) all of it is Velmor's again,
// the screen drawn afresh, and the work goes on where it was.
TEST_F(LookTest, CtrlZGivesTheTerminalBackUntilVelmorContinues) {
    const int blue = Nearest256(VgaColour(kBlue));
    terminal = std::make_unique<PtyTerminal>();
    terminal->runUnderAShell();
    TerminalColours& theme = terminal->colourSettings();
    theme.answerQueries(true);
    theme.setEntry(blue, "rgb:1111/2222/3333");
    theme.setCursor("rgb:1234/5678/9abc");
    startInThisTerminal("xterm-256color", "C.UTF-8", {"--no-sound"},
                        {"COLORTERM=truecolor", "XTERM_VERSION=XTerm(379)"});
    press("G");
    press("G");  // the goal's field: the cursor shows, in the PC's colour
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        terminal->send("\x1a");  // Ctrl-Z
        ASSERT_TRUE(terminal->waitUntil([&] { return terminal->stopped(); })) << "not stopped";
        terminal->waitUntil([] { return false; }, 100ms);  // all it wrote has come
        expectTerminalRestored();
        EXPECT_EQ(theme.entry(blue), "rgb:1111/2222/3333");
        EXPECT_EQ(theme.cursor(), "rgb:1234/5678/9abc");
        EXPECT_EQ(terminal->cursorShape(), VTERM_PROP_CURSORSHAPE_BLOCK);
        EXPECT_GT(sentLast("\x1b[?1036r"), sentLast("\x1b[?1036h"));

        terminal->signal(SIGCONT);  // fg
        ASSERT_TRUE(terminal->waitUntilIdle());
        EXPECT_TRUE(terminal->altScreen());
        EXPECT_TRUE(terminal->screenContains("Please enter your goal below")) << screenDump();
        EXPECT_FALSE(terminal->screenContains("user@host"));
        EXPECT_NE(terminal->modes().c_lflag, terminal->initialModes().c_lflag);
        EXPECT_TRUE(terminal->cursorVisible());
        EXPECT_EQ(terminal->cursorShape(), VTERM_PROP_CURSORSHAPE_UNDERLINE);
        EXPECT_EQ(theme.entry(blue), "rgb:00/00/AA");
        EXPECT_EQ(theme.cursor(), "rgb:FF/FF/55");
        EXPECT_GT(sentLast("\x1b[?1036h"), sentLast("\x1b[?1036r"));
    }
    press("Sell warm bread");  // typed into the field as before
    EXPECT_TRUE(terminal->screenContains("Sell warm bread")) << screenDump();
    press("\r");
    press("B");  // back to the main menu
    quit();
    expectTerminalRestored();
    EXPECT_EQ(theme.entry(blue), "rgb:1111/2222/3333");
    EXPECT_EQ(theme.cursor(), "rgb:1234/5678/9abc");
    EXPECT_EQ(theme.wholeResets(), 0);
}

// A terminal closed while Velmor is stopped sends it SIGHUP, then SIGCONT: the work is kept, and
// Velmor ends without drawing on what is no longer its terminal.
TEST_F(LookTest, AHangUpWhileStoppedKeepsTheWork) {
    terminal = std::make_unique<PtyTerminal>();
    terminal->runUnderAShell();
    startInThisTerminal("xterm-256color", "C.UTF-8", {"--no-sound"});
    press("G");
    press("G");
    press("Sell warm bread\r");
    terminal->send("\x1a");  // Ctrl-Z
    ASSERT_TRUE(terminal->waitUntil([&] { return terminal->stopped(); })) << "not stopped";
    terminal->waitUntil([] { return false; }, 100ms);  // all it wrote has come
    size_t writtenWhileRunning = terminal->output().size();
    terminal->signal(SIGHUP);
    terminal->signal(SIGCONT);
    auto status = terminal->waitForExit();
    ASSERT_TRUE(status) << "still running";
    EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == SIGHUP) << "status " << *status;
    EXPECT_EQ(terminal->output().size(), writtenWhileRunning) << "drew after it was stopped";
    expectTerminalRestored();
    EXPECT_NE(stderrText().find("velmor: your unsaved work is kept in RECOVERY.VSN"), std::string::npos)
        << stderrText();
}

TEST_F(LookTest, TheCursorHidesWhileTheHelpIsUp) {
    startVelmor();
    press("G");  // goal and criteria
    press("G");  // the goal's field: the cursor waits there
    ASSERT_TRUE(terminal->screenContains("Please enter your goal below")) << screenDump();
    EXPECT_TRUE(terminal->cursorVisible());
    terminal->sendKey(static_cast<VTermKey>(VTERM_KEY_FUNCTION(1)));
    ASSERT_TRUE(terminal->waitUntilIdle());
    EXPECT_TRUE(terminal->screenContains("<Ctrl-F1 Index>")) << screenDump();
    EXPECT_FALSE(terminal->cursorVisible());
    press("\x1b");
    EXPECT_FALSE(terminal->screenContains("<Ctrl-F1 Index>"));
    EXPECT_TRUE(terminal->cursorVisible());
}

TEST_F(LookTest, TheBellRingsForAnEffectOnlyWhereNoDeviceReachesTheUser) {
    struct Case {
        const char* what;
        std::vector<std::string> options;
        std::vector<std::string> environment;
        int bells;
    };
    const std::string noDevice = "SDL_AUDIODRIVER=no-such-driver";
    const std::string silentDevice = "SDL_AUDIODRIVER=dummy";
    // clang-format off
    const Case cases[] = {
        {"no sound device", {}, {noDevice}, 1},
        {"a sound device", {}, {silentDevice}, 0},
        {"a sound device, over SSH", {}, {silentDevice, "SSH_CONNECTION=10.0.0.2 5122 10.0.0.1 22"}, 1},
        {"--sound off", {"--sound", "off"}, {noDevice}, 0},
        {"--sound bell", {"--sound", "bell"}, {silentDevice}, 1},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        startIn("xterm-256color", "C.UTF-8", c.options, c.environment);
        EXPECT_EQ(terminal->bells(), 0) << "the opening tune is no effect";
        press("Q");  // the unsaved-session question sounds the effect
        EXPECT_EQ(terminal->bells(), c.bells);
        terminal->send("Y");
        ASSERT_TRUE(terminal->waitForExit());
    }
}

TEST_F(VelmorTest, EscThenOneIsF1AndEscThenTwoTheHelpIndex) {
    startVelmor();
    press("\0331");
    EXPECT_TRUE(terminal->screenContains("<Ctrl-F1 Index>")) << screenDump();
    press("\x1b");  // a lone Esc still closes it
    EXPECT_FALSE(terminal->screenContains("<Ctrl-F1 Index>"));
    press("\0332");
    EXPECT_TRUE(terminal->screenContains("<Esc=Exit>")) << screenDump();
    EXPECT_FALSE(terminal->screenContains("<Ctrl-F1 Index>"));
    press("\x1b");
    EXPECT_FALSE(terminal->screenContains("<Esc=Exit>"));
    press("\x1b[B");
    press("\x1b");  // a lone Esc on the menu keeps its meaning: back to the first item
    EXPECT_EQ(markedItem(), 1);
}

}  // namespace
}  // namespace velmor::pty
