#include "platform/terminal/terminal_screen.h"

#include <langinfo.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#define VELMOR_TERMINFO  // setupterm and cur_term, with terminfo's capability macros
#include "platform/curses.h"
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
constexpr const char* kMetaSendsEscapeOn = "\x1b[?1036s\x1b[?1036h";
constexpr const char* kMetaSendsEscapeBack = "\x1b[?1036r";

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
    bool directColour = false;  // RGB (ncurses' direct colour) or tmux's Tc
    bool rgb = false;           // RGB: ncurses itself sends 24-bit colours
    bool redefinable = false;   // ccc: its palette's entries can be set
};

Description Describe(const char* name) {
    int error = 0;
    if (setupterm(name, STDOUT_FILENO, &error) != OK) return {};
    Description description{true, tigetflag("RGB") > 0 || tigetflag("Tc") > 0, tigetflag("RGB") > 0,
                            tigetflag("ccc") > 0};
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
    if (IsXterm(term ? term : "")) {
        WriteToTerminal(kMetaSendsEscapeOn);
        modesEnd_ += kMetaSendsEscapeBack;
    }
    // Whatever the terminal had on its screen before, and whether or not it has an alternate
    // screen, Velmor leaves nothing of its own behind: the screen is cleared in the terminal's
    // own colours before it is given back.
    clearScreen_ = CapabilityText("sgr0") + CapabilityText("op") + CapabilityText("clear");
    std::string paletteRestore = palette_ == TerminalPalette::Redefined ? CapabilityText("oc") : "";
    std::string restore = clearScreen_ + paletteRestore + modesEnd_ + CapabilityText("cnorm") + CapabilityText("rmkx") +
                          CapabilityText("rmcup");
    signals_.setEmergencyRestore(restore, original);
}

TerminalScreen::~TerminalScreen() { release(); }

void TerminalScreen::release() {
    if (released_) return;
    released_ = true;
    signals_.clearEmergencyRestore();
    WriteToTerminal(clearScreen_);  // ncurses has sent everything: it sends only at an update
    curs_set(1);
    endwin();
    WriteToTerminal(modesEnd_);
    delscreen(static_cast<SCREEN*>(screen_));
}

void TerminalScreen::setCursorColour() {
    std::string start = CapabilityText("Cs");
    std::string end = CapabilityText("Cr");
    if (start.empty() || end.empty()) return;  // the terminal's own cursor colour stays
    cursorColour_ = start;
    modesEnd_ += end;
}

void TerminalScreen::setCursorStyle(std::string_view term) {
    std::string start = CapabilityText("Ss");
    std::string end = CapabilityText("Se");
    if (start.empty() && StartsWith(term, "xterm")) start = kDecscusr;
    if (start.empty()) return;  // the terminal's own cursor is all there is
    if (end.empty()) end = StartsWith(term, "xterm") ? kDecscusrDefault : tiparm(start.c_str(), 0);
    modesEnd_ += end;
    cursorStyleStart_ = tiparm(start.c_str(), kBlinkingUnderline);
    // Straight to the terminal: ncurses has sent nothing yet, and keeps no cursor style of its own.
    WriteToTerminal(cursorStyleStart_);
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
    if (palette_ == TerminalPalette::Redefined) {
        // ncurses puts the terminal's own palette back (terminfo oc) when it ends.
        for (int dos = 0; dos < 16; ++dos) {
            CursesRgb rgb = CursesScale(VgaColour(dos));
            init_color(static_cast<short>(numbers[dos]), rgb.red, rgb.green, rgb.blue);
        }
    }
    if (palette_ == TerminalPalette::OwnSet) setOwnSixteen(numbers);
    for (int pair = 1; pair <= PairCount(glyphs_.colours); ++pair) {
        PairColours colours = DosColoursOfPair(pair, glyphs_.colours);
        init_extended_pair(pair, numbers[colours.foreground], numbers[colours.background]);
    }
}

// The entries a terminal of eight colours shows (its bright eight through bold), which curses
// does not set beyond its colour count: sent with the terminal's own initc, and put back with
// its oc at the end.
void TerminalScreen::setOwnSixteen(const std::array<int, 16>& numbers) {
    std::string set = CapabilityText("initc");
    std::string back = CapabilityText("oc");
    if (set.empty() || back.empty()) return;
    std::string bytes;
    for (int dos = 0; dos < 16; ++dos) {
        CursesRgb rgb = CursesScale(VgaColour(dos));
        bytes += tiparm(set.c_str(), numbers[dos], rgb.red, rgb.green, rgb.blue);
    }
    WriteToTerminal(bytes);
    modesEnd_ += back;
}

void TerminalScreen::updateSize() {
    winsize size{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0) return;
    if (TooLargeForCurses(size)) resize_term(kRows, kColumns);
    else resize_term(size.ws_row, size.ws_col);
}

}  // namespace velmor
