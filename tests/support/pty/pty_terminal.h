#pragma once
// A program in a pseudo-terminal, read back through libvterm as a user's terminal would show
// it. Used by the terminal tests and the benchmark.
#include <sys/ioctl.h>
#include <sys/types.h>
#include <termios.h>
#include <vterm.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "terminal_colours.h"

namespace velmor::pty {

using namespace std::chrono_literals;
using Millis = std::chrono::milliseconds;

struct CellColours {
    int foreground = -1;  // palette index; -1 for the terminal's default colour
    int background = -1;
    bool bold = false;
    bool reverse = false;
    bool blink = false;
};

// A colour as 0xRRGGBB.
using Rgb24 = unsigned;

struct StartOptions {
    std::vector<std::string> arguments;    // the program first
    std::vector<std::string> environment;  // NAME=VALUE, the whole environment
    std::string directory;                 // working directory; empty: the current one
    std::string stderrFile;                // where standard error goes; empty: the terminal
};

class PtyTerminal {
public:
    PtyTerminal(int rows = 25, int columns = 80);
    ~PtyTerminal();
    PtyTerminal(const PtyTerminal&) = delete;
    PtyTerminal& operator=(const PtyTerminal&) = delete;

    // Before start(): the program is started as a shell with job control starts it, in a process
    // group of its own in the terminal's foreground, so that Ctrl-Z (SIGTSTP) stops it until it
    // is sent SIGCONT. Otherwise it leads a session of its own, where the kernel lets such a
    // stop pass.
    void runUnderAShell() { underAShell_ = true; }
    void start(const StartOptions& options);
    pid_t pid() const { return pid_; }
    // Whether the program is stopped (Ctrl-Z, SIGSTOP) and not yet continued.
    bool stopped() const;

    // --- input ---
    void send(std::string_view bytes);
    void sendKey(VTermKey key, VTermModifier modifiers = VTERM_MOD_NONE);
    void sendCharacter(char32_t ch, VTermModifier modifiers = VTERM_MOD_NONE);

    // --- output ---
    // Reads what the program wrote; returns the number of bytes.
    size_t pump();
    // Pumps until the program sleeps waiting for input without a time limit and has written
    // everything; false at the timeout.
    bool waitUntilIdle(Millis timeout = 20s);
    // Pumps until the condition holds; false at the timeout.
    bool waitUntil(const std::function<bool()>& condition, Millis timeout = 20s);
    size_t bytesWritten() const { return bytesWritten_; }
    // Everything the program wrote, as bytes.
    const std::string& output() const { return output_; }

    // --- the screen (rows and columns from 1) ---
    std::string text(int row, int column, int length) const;  // UTF-8
    std::string rowText(int row) const { return text(row, 1, columns_); }
    char32_t glyph(int row, int column) const;
    CellColours colours(int row, int column) const;
    // The colours as the terminal shows them, whether sent as palette indexes or as 24-bit.
    Rgb24 foregroundRgb(int row, int column) const;
    Rgb24 backgroundRgb(int row, int column) const;
    bool screenContains(std::string_view text) const;
    bool altScreen() const { return altScreen_; }
    bool cursorVisible() const { return cursorVisible_; }
    int cursorShape() const { return cursorShape_; }  // VTERM_PROP_CURSORSHAPE_...
    bool cursorBlinks() const { return cursorBlink_; }
    // How often the program rang the bell.
    int bells() const { return bells_; }
    // The palette and cursor colour the terminal keeps (xterm's OSC 4, 104, 12, 112), which
    // libvterm does not draw with: a user's theme can be set there before the program starts.
    TerminalColours& colourSettings() { return colourSettings_; }
    // Writes text into the emulated screen, as a shell would before starting the program.
    void printLocally(std::string_view text);

    // --- the terminal itself ---
    void resize(int rows, int columns);
    // Tells the program a size that the emulated screen keeps out of (a terminal far larger than
    // a test can show); before start(), the size the program starts with.
    void claimSize(int rows, int columns);
    // Before start(): the program runs under a file size limit (ulimit -f) of so many bytes,
    // with SIGXFSZ at its default, as a shell starts it.
    void limitFileSize(uint64_t bytes) { fileSizeLimit_ = bytes; }
    termios modes() const;
    // The modes the terminal had before the program started.
    const termios& initialModes() const { return initialModes_; }
    // The wait status once the program has ended; none at the timeout.
    std::optional<int> waitForExit(Millis timeout = 20s);
    void signal(int sig);

private:
    bool programIsIdle() const;
    long long ioCount(const char* name) const;
    VTermScreenCell cell(int row, int column) const;
    static int OnTermProp(VTermProp prop, VTermValue* value, void* self);
    static int OnBell(void* self);
    static int OnOsc(const char* command, size_t length, void* self);
    void writeTerminalReplies();

    int rows_;
    int columns_;
    std::optional<winsize> claimedSize_;
    std::optional<uint64_t> fileSizeLimit_;
    VTerm* vt_ = nullptr;
    VTermScreen* screen_ = nullptr;
    int master_ = -1;
    int slave_ = -1;
    pid_t pid_ = -1;
    bool underAShell_ = false;
    pid_t shell_ = -1;      // the program's parent under a shell; else the program itself
    int shellReport_ = -1;  // where the shell tells the program's wait status
    std::optional<int> exitStatus_;
    size_t bytesWritten_ = 0;
    std::string output_;
    long long inputSent_ = 0;        // bytes sent since the program was last seen idle
    long long readBeforeInput_ = 0;  // what the program had read before them
    termios initialModes_{};
    bool altScreen_ = false;
    bool cursorVisible_ = true;
    int cursorShape_ = VTERM_PROP_CURSORSHAPE_BLOCK;
    bool cursorBlink_ = false;
    int bells_ = 0;
    TerminalColours colourSettings_;
    std::string colourAnswers_;  // what the terminal answers, before libvterm's own answers
};

// A fresh empty folder under /tmp, removed when the object ends.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// The environment a test runs the program in: an xterm with 256 colours, a UTF-8 locale, a home
// without settings.
std::vector<std::string> TestEnvironment(const std::string& home, const std::string& term = "xterm-256color",
                                         const std::string& lang = "C.UTF-8");

}  // namespace velmor::pty
