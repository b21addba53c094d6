#include "platform/terminal/terminal_screen.h"

#include <langinfo.h>
#include <ncursesw/curses.h>
#include <ncursesw/term.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "platform/terminal/key_sequences.h"
#include "platform/text_page.h"
#include "platform/terminal/terminal_signals.h"

namespace velmor {
namespace {

// A lone Esc is told from the start of a key's escape sequence by this many milliseconds of quiet.
constexpr int kEscDelayMillis = 25;

std::string CapabilityText(const char* name) {
    char* value = tigetstr(name);
    if (value == nullptr || value == reinterpret_cast<char*>(-1)) return {};
    return value;
}

// Curses keeps rows and columns in 16-bit numbers and crashes on a terminal larger than that;
// such a terminal is taken as 80 x 25, the page at its top left.
constexpr int kLargestCursesSize = 32767;

bool TooLargeForCurses(const winsize& size) {
    return size.ws_row > kLargestCursesSize || size.ws_col > kLargestCursesSize;
}

// Curses takes its first size from LINES and COLUMNS when they are set: for a terminal too large
// for it they say 80 x 25 while it starts, and are put back afterwards.
class StartingSize {
public:
    StartingSize() {
        winsize size{};
        if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || !TooLargeForCurses(size)) return;
        overridden_ = true;
        for (auto& variable : variables_) {
            if (const char* value = getenv(variable.name)) variable.old = value;
            setenv(variable.name, std::to_string(variable.size).c_str(), 1);
        }
    }
    ~StartingSize() {
        if (!overridden_) return;
        for (const auto& variable : variables_) {
            if (variable.old) setenv(variable.name, variable.old->c_str(), 1);
            else unsetenv(variable.name);
        }
    }
    StartingSize(const StartingSize&) = delete;
    StartingSize& operator=(const StartingSize&) = delete;

private:
    struct Variable {
        const char* name;
        int size;
        std::optional<std::string> old;
    };
    bool overridden_ = false;
    Variable variables_[2] = {{"LINES", kRows, std::nullopt}, {"COLUMNS", kColumns, std::nullopt}};
};

// Ctrl-S and Ctrl-Q are keys on the PC (codes 19 and 17), not a way to freeze the screen.
void LetFlowControlKeysThrough() {
    termios modes{};
    if (tcgetattr(STDIN_FILENO, &modes) != 0) return;
    modes.c_iflag &= ~static_cast<tcflag_t>(IXON);
    tcsetattr(STDIN_FILENO, TCSANOW, &modes);
    def_prog_mode();  // ncurses puts these modes back after a suspension
}

}  // namespace

TerminalScreen::TerminalScreen(TerminalSignals& signals) : signals_(signals) {
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO))
        throw TerminalUnavailable("standard input and output must be a terminal");
    const char* term = getenv("TERM");
    termios original{};
    tcgetattr(STDIN_FILENO, &original);
    {
        StartingSize startingSize;
        screen_ = newterm(nullptr, stdout, stdin);
    }
    if (screen_ == nullptr)
        throw TerminalUnavailable(std::string("the terminal type '") + (term ? term : "") + "' is not known");
    unicode_ = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
    set_escdelay(kEscDelayMillis);
    cbreak();  // Ctrl-C still stops the program, keeping the work (see main)
    noecho();
    nonl();
    intrflush(stdscr, FALSE);
    keypad(stdscr, TRUE);
    nodelay(stdscr, TRUE);
    DefineExtraKeySequences();
    LetFlowControlKeysThrough();
    setUpColours();
    std::string restore = CapabilityText("sgr0") + CapabilityText("cnorm") + CapabilityText("rmkx") +
                          CapabilityText("rmcup");
    signals_.setEmergencyRestore(restore, original);
}

TerminalScreen::~TerminalScreen() { release(); }

void TerminalScreen::release() {
    if (released_) return;
    released_ = true;
    signals_.clearEmergencyRestore();
    curs_set(1);
    endwin();
    delscreen(static_cast<SCREEN*>(screen_));
}

void TerminalScreen::setUpColours() {
    if (!has_colors()) return;
    start_color();
    if (COLORS >= 16 && COLOR_PAIRS > 256) {
        colourMode_ = ColourMode::Full;
        // Every cell has a pair of its own, so pair 0 can be the terminal's default colours:
        // then the attribute reset ncurses sends after every update is shorter.
        use_default_colors();
    } else if (COLORS >= 8 && COLOR_PAIRS >= 64) {
        colourMode_ = ColourMode::Eight;
        assume_default_colors(AnsiOfDosColour(7), AnsiOfDosColour(0));
    } else {
        return;
    }
    for (int pair = 1; pair <= PairCount(colourMode_); ++pair) {
        PairColours colours = ColoursOfPair(pair, colourMode_);
        init_pair(static_cast<short>(pair), static_cast<short>(colours.foreground), static_cast<short>(colours.background));
    }
}

void TerminalScreen::updateSize() {
    winsize size{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0) return;
    if (TooLargeForCurses(size)) resize_term(kRows, kColumns);
    else resize_term(size.ws_row, size.ws_col);
}

}  // namespace velmor
