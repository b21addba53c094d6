#include "platform/terminal/terminal_screen.h"

#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#define VELMOR_TERMINFO  // setupterm and cur_term, with terminfo's capability macros
#include "platform/curses.h"
#include "platform/terminal/colour_answers.h"
#include "platform/terminal/key_sequences.h"
#include "platform/terminal/terminal_signals.h"
#include "platform/text_page.h"

namespace velmor {
namespace {

// A lone Esc is told from the start of a key's escape sequence by this many milliseconds of quiet.
constexpr int kEscDelayMillis = 25;

std::string CapabilityText(const char* name) {
    char* value = tigetstr(name);
    if (value == nullptr || value == reinterpret_cast<char*>(-1)) return {};
    return value;
}

// xterm's control that makes Alt+key send Esc and the key (its metaSendsEscape), as other
// terminals do, instead of the key with its eighth bit set; saved first and put back at the
// end, so that the user's own setting returns.
constexpr const char* kMetaSendsEscapeSave = "\x1b[?1036s";
constexpr const char* kMetaSendsEscapeOn = "\x1b[?1036h";
constexpr const char* kMetaSendsEscapeBack = "\x1b[?1036r";

// How long a terminal is given to answer what its colours are. One that answers does so within a
// round trip; only a terminal that answers nothing at all (not even its attributes) costs this.
constexpr int kColourAnswerMillis = 500;
// More than the longest answer to every question Velmor asks; a terminal sending more is not
// answering them.
constexpr size_t kLongestColourAnswers = 16 * 1024;

// DECSCUSR's number for the PC's cursor: a blinking underline.
constexpr int kBlinkingUnderline = 3;
// The cursor-style control of xterm-compatible terminals whose description does not name it.
constexpr const char* kDecscusr = "\x1b[%p1%d q";
constexpr const char* kDecscusrDefault = "\x1b[0 q";

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// The Linux console shows the blink attribute as a bright background (bit 7 of its own
// attribute byte), not as blinking.
bool IsLinuxConsole(std::string_view term) { return StartsWith(term, "linux"); }

// What a terminal description offers, read without taking the terminal.
struct Description {
    bool known = false;
    bool directColour = false;      // RGB (ncurses' direct colour) or tmux's Tc
    bool rgb = false;               // RGB: ncurses itself sends 24-bit colours
    bool redefinable = false;       // ccc: its palette's entries can be set
    bool cursorAddressing = false;  // cup: the cursor can be placed anywhere on the screen
};

// What setupterm() says of a known description of a hard-copy terminal (a printer, a teletype).
constexpr int kHardCopy = 1;

Description Describe(const char* name) {
    int error = 0;
    if (setupterm(name, STDOUT_FILENO, &error) != OK) {
        // The description of a hard-copy terminal was read, and is kept though refused.
        if (cur_term != nullptr) del_curterm(cur_term);
        return {.known = error == kHardCopy};
    }
    Description description{true, tigetflag("RGB") > 0 || tigetflag("Tc") > 0, tigetflag("RGB") > 0,
                            tigetflag("ccc") > 0, !CapabilityText("cup").empty()};
    del_curterm(cur_term);
    return description;
}

bool EnvironmentSaysDirectColour() {
    const char* colourTerm = getenv("COLORTERM");
    if (colourTerm == nullptr) return false;
    std::string_view value = colourTerm;
    return value == "truecolor" || value == "24bit";
}

// The direct-colour member of a terminal's family: xterm-256color -> xterm-direct.
std::string DirectSibling(std::string term) {
    for (std::string_view suffix : {"-256color", "-88color", "-16color", "-color"}) {
        if (term.size() > suffix.size() && term.ends_with(suffix)) {
            term.resize(term.size() - suffix.size());
            break;
        }
    }
    return term + "-direct";
}

// xterm names its version in XTERM_VERSION, which no other terminal sets; a terminal of
// another type started from xterm (tmux, screen) inherits the variable but not the type.
bool IsXterm(std::string_view term) { return StartsWith(term, "xterm") && getenv("XTERM_VERSION") != nullptr; }

// xterm itself announces the plain "xterm" description, eight colours, though it shows 256 (and
// sixteen backgrounds, which the blanks that stand for full blocks need) and lets its palette be
// set.
std::string XtermsOwnDescription(const std::string& term) {
    if (term != "xterm" || !IsXterm(term)) return term;
    return Describe("xterm-256color").known ? "xterm-256color" : term;
}

// The description to take the terminal with: the user's, or, when the terminal can show
// 24-bit colour but the user's description cannot send it, that family's direct-colour one.
std::string DescriptionName(PaletteMode palette, const std::string& userTerm) {
    if (userTerm.empty()) return userTerm;
    std::string term = XtermsOwnDescription(userTerm);
    if (palette != PaletteMode::Vga) return term;
    Description own = Describe(term.c_str());
    if (!own.known || own.rgb || own.redefinable) return term;
    if (!own.directColour && !EnvironmentSaysDirectColour()) return term;
    std::string sibling = DirectSibling(term);
    return Describe(sibling.c_str()).rgb ? sibling : term;
}

// Curses keeps rows and columns in 16-bit numbers and crashes on a terminal larger than that;
// such a terminal is taken as 80 x 25, the page at its top left.
constexpr int kLargestCursesSize = 32767;

bool TooLargeForCurses(const winsize& size) {
    return size.ws_row > kLargestCursesSize || size.ws_col > kLargestCursesSize;
}

// Curses takes its first size from LINES and COLUMNS when they are set, over the terminal's own.
// Exported by a shell or a script for another terminal, they would have Velmor ask for a larger
// one or draw off-screen, so curses is told to ask the terminal (use_tioctl) and not to read them
// (use_env); except for a terminal too large for curses, for which they say 80 x 25 while it
// starts, and are put back afterwards.
class StartingSize {
public:
    StartingSize() {
        winsize size{};
        bool tooLarge = ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && TooLargeForCurses(size);
        use_env(tooLarge ? TRUE : FALSE);
        use_tioctl(tooLarge ? FALSE : TRUE);
        if (!tooLarge) return;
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

// Asks the terminal what the colours are and reads its answers until its attributes come or the
// time is up. Keys typed meanwhile go with the answers: Velmor's start (and a return after
// Ctrl-Z) would discard them anyway.
ColourAnswers AskAboutColours(const ColourQuestions& questions) {
    if (questions.empty()) return {};
    WriteToTerminal(ColourQuery(questions));
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kColourAnswerMillis);
    std::string heard;
    ColourAnswers answers;
    while (!answers.complete && heard.size() < kLongestColourAnswers) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) break;
        pollfd input{STDIN_FILENO, POLLIN, 0};
        int ready = poll(&input, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) break;
        char bytes[256];
        ssize_t got = read(STDIN_FILENO, bytes, sizeof bytes);
        if (got <= 0) break;
        heard.append(bytes, static_cast<size_t>(got));
        answers = ReadColourAnswers(heard);
    }
    return answers;
}

// Ctrl-S and Ctrl-Q are keys on the PC (codes 19 and 17), not a way to freeze the screen.
void LetFlowControlKeysThrough() {
    termios modes{};
    if (tcgetattr(STDIN_FILENO, &modes) != 0) return;
    modes.c_iflag &= ~static_cast<tcflag_t>(IXON);
    tcsetattr(STDIN_FILENO, TCSANOW, &modes);
    def_prog_mode();  // ncurses puts these modes back after a suspension
}

}  // namespace

void WriteToTerminal(std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t written = write(STDOUT_FILENO, bytes.data(), bytes.size());
        if (written <= 0) return;  // a terminal that takes nothing more is gone
        bytes.remove_prefix(static_cast<size_t>(written));
    }
}

std::string CursorColourControl(const std::string& capability, Rgb colour) {
    char spec[sizeof "rgb:RR/GG/BB"];
    std::snprintf(spec, sizeof spec, "rgb:%02X/%02X/%02X", colour.red, colour.green, colour.blue);
    return tiparm(capability.c_str(), spec);
}

TerminalScreen::TerminalScreen(TerminalSignals& signals, PaletteMode palette) : signals_(signals) {
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO))
        throw TerminalUnavailable("standard input and output must be a terminal");
    const char* term = getenv("TERM");
    termios original{};
    tcgetattr(STDIN_FILENO, &original);
    {
        StartingSize startingSize;  // reading a description reads the terminal's size too
        std::string description = DescriptionName(palette, term ? term : "");
        // Without cursor addressing (dumb, a printer) curses would draw blind.
        Description chosen = description.empty() ? Description{} : Describe(description.c_str());
        if (chosen.known && !chosen.cursorAddressing)
            throw TerminalUnavailable(std::string("the terminal type '") + term +
                                      "' cannot place the cursor on the screen");
        screen_ = newterm(description.empty() ? nullptr : description.c_str(), stdout, stdin);
    }
    if (screen_ == nullptr)
        throw TerminalUnavailable(std::string("the terminal type '") + (term ? term : "") + "' is not known");
    glyphs_.unicode = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
    glyphs_.lineDrawingLetters = LineDrawingLetters(CapabilityText("acsc"));
    glyphs_.blinks = !CapabilityText("blink").empty() && !IsLinuxConsole(term ? term : "");
    directColour_ = tigetflag("RGB") > 0 || tigetflag("Tc") > 0 || EnvironmentSaysDirectColour();
    rgbNumbers_ = tigetflag("RGB") > 0;
    set_escdelay(kEscDelayMillis);
    cbreak();  // Ctrl-C still stops the program, keeping the work (see main)
    noecho();
    nonl();
    intrflush(stdscr, FALSE);
    keypad(stdscr, TRUE);
    nodelay(stdscr, TRUE);
    DefineExtraKeySequences();
    LetFlowControlKeysThrough();
    setUpColours(palette);
    setCursorStyle(term ? term : "");
    if (palette == PaletteMode::Vga) setCursorColour();
    metaSendsEscape_ = IsXterm(term ? term : "");
    // Whatever the terminal had on its screen before, and whether or not it has an alternate
    // screen, Velmor leaves nothing of its own behind: the screen is cleared in the terminal's
    // own colours before it is given back.
    clearScreen_ = CapabilityText("sgr0") + CapabilityText("op") + CapabilityText("clear");
    emergencyEnd_ = CapabilityText("cnorm") + CapabilityText("rmkx") + CapabilityText("rmcup");
    resumeStart_ = CapabilityText("smcup") + CapabilityText("smkx");
    shellModes_ = original;
    takeTerminalModes();
}

TerminalScreen::~TerminalScreen() { release(); }

void TerminalScreen::release() {
    if (released_) return;
    released_ = true;
    signals_.clearEmergencyRestore();
    if (!suspended_) {                  // else given back already
        WriteToTerminal(clearScreen_);  // ncurses has sent everything: it sends only at an update
        curs_set(1);
        endwin();
        WriteToTerminal(modesEnd());
    }
    delscreen(static_cast<SCREEN*>(screen_));
}

// Not through endwin(): ncurses would take the terminal again through its own resumption, which
// sends the terminal's oc (xterm's OSC 104: every palette entry back to its default) and wipes
// a theme the user set at run time. What endwin() sends and the modes are put back here, and
// ncurses goes on as if the terminal had been its own all along.
void TerminalScreen::suspend() {
    if (suspended_ || released_) return;
    signals_.clearEmergencyRestore();
    WriteToTerminal(clearScreen_ + modesEnd() + emergencyEnd_);
    reset_shell_mode();
    suspended_ = true;
}

void TerminalScreen::resume() {
    if (released_) return;
    if (suspended_) {
        // What the user made of the terminal meanwhile is theirs to keep.
        tcgetattr(STDIN_FILENO, &shellModes_);
        def_shell_mode();
        reset_prog_mode();
        suspended_ = false;
        WriteToTerminal(resumeStart_);
        // The cursor was shown for the user: hidden again if ncurses has it hidden.
        int visibility = curs_set(1);
        if (visibility != ERR && visibility != 1) curs_set(visibility);
        takeTerminalModes();
        return;
    }
    // Stopped by someone else (SIGSTOP), the shell may have put its own modes back meanwhile;
    // Velmor's colours and cursor were never given back, and are set again as they are.
    reset_prog_mode();
    WriteToTerminal(paletteSet_ + (metaSendsEscape_ ? kMetaSendsEscapeOn : "") + cursorStyleStart_);
}

// Asks the terminal for what Velmor is about to change, so that it can be put back as it was,
// then sets the palette, Alt keys and cursor for the run (the cursor's colour follows with the
// screen).
void TerminalScreen::takeTerminalModes() {
    ColourQuestions questions;
    if (SetsPaletteLikeXterm(paletteControl_)) questions.entries = paletteEntries_;
    questions.cursor = SetsCursorColourLikeXterm(cursorColour_);
    ColourAnswers answers = AskAboutColours(questions);
    if (!questions.entries.empty()) paletteEnd_ = PaletteRestore(paletteEntries_, answers);
    if (questions.cursor) cursorColourEnd_ = CursorColourRestore(answers, cursorColourReset_);
    // Straight to the terminal: ncurses has nothing waiting, and keeps no track of these.
    WriteToTerminal(paletteSet_ + (metaSendsEscape_ ? std::string(kMetaSendsEscapeSave) + kMetaSendsEscapeOn : "") +
                    cursorStyleStart_);
    signals_.setEmergencyRestore(clearScreen_ + modesEnd() + emergencyEnd_, shellModes_);
}

// What puts back everything Velmor set past ncurses: palette, cursor colour and style, Alt keys.
std::string TerminalScreen::modesEnd() const {
    return paletteEnd_ + cursorColourEnd_ + (metaSendsEscape_ ? kMetaSendsEscapeBack : "") + cursorStyleEnd_;
}

void TerminalScreen::setCursorColour() {
    std::string start = CapabilityText("Cs");
    std::string end = CapabilityText("Cr");
    if (start.empty() || end.empty()) return;  // the terminal's own cursor colour stays
    cursorColour_ = start;
    cursorColourReset_ = end;
    cursorColourEnd_ = end;
}

void TerminalScreen::setCursorStyle(std::string_view term) {
    std::string start = CapabilityText("Ss");
    std::string end = CapabilityText("Se");
    if (start.empty() && StartsWith(term, "xterm")) start = kDecscusr;
    if (start.empty()) return;  // the terminal's own cursor is all there is
    if (end.empty()) end = StartsWith(term, "xterm") ? kDecscusrDefault : tiparm(start.c_str(), 0);
    cursorStyleEnd_ = end;
    cursorStyleStart_ = tiparm(start.c_str(), kBlinkingUnderline);
}

void TerminalScreen::setUpColours(PaletteMode palette) {
    if (!has_colors()) return;
    start_color();
    if (COLORS >= 16 && COLOR_PAIRS > 256) {
        glyphs_.colours = ColourMode::Full;
        // Every cell has a pair of its own, so pair 0 can be the terminal's default colours:
        // then the attribute reset ncurses sends after every update is shorter.
        use_default_colors();
    } else if (COLORS >= 8 && COLOR_PAIRS >= 64) {
        glyphs_.colours = ColourMode::Eight;
        assume_default_colors(AnsiOfDosColour(7), AnsiOfDosColour(0));
    } else {
        return;
    }
    ColourAbilities abilities{
        .colours = COLORS, .directColour = directColour_, .rgbNumbers = rgbNumbers_, .redefinable = can_change_color()};
    palette_ = ChoosePalette(palette, abilities);
    std::array<int, 16> numbers = ColourNumbers(palette_);
    if (palette_ == TerminalPalette::Redefined || palette_ == TerminalPalette::OwnSet) setPaletteEntries(numbers);
    for (int pair = 1; pair <= PairCount(glyphs_.colours); ++pair) {
        PairColours colours = DosColoursOfPair(pair, glyphs_.colours);
        init_extended_pair(pair, numbers[colours.foreground], numbers[colours.background]);
    }
}

// The entries that show the DOS colours, set to the PC's with the terminal's own initc: the
// nearest of 256 (with direct colour), or the sixteen of a terminal of eight or sixteen, whose
// bright eight curses would not set beyond its colour count. Velmor sends them itself, not
// curses, so that it alone decides how they are put back: as the terminal says they were, else
// by number, or, where the terminal cannot be asked (the Linux console), with its own oc.
void TerminalScreen::setPaletteEntries(const std::array<int, 16>& numbers) {
    paletteControl_ = CapabilityText("initc");
    std::string back = CapabilityText("oc");
    if (paletteControl_.empty() || (back.empty() && !SetsPaletteLikeXterm(paletteControl_))) return;
    for (int dos = 0; dos < 16; ++dos) {
        CursesRgb rgb = CursesScale(VgaColour(dos));
        paletteSet_ += tiparm(paletteControl_.c_str(), numbers[dos], rgb.red, rgb.green, rgb.blue);
        if (std::find(paletteEntries_.begin(), paletteEntries_.end(), numbers[dos]) == paletteEntries_.end())
            paletteEntries_.push_back(numbers[dos]);
    }
    paletteEnd_ = back;
}

void TerminalScreen::updateSize() {
    winsize size{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0) return;
    if (TooLargeForCurses(size)) resize_term(kRows, kColumns);
    else resize_term(size.ws_row, size.ws_col);
}

}  // namespace velmor
