/*
 * Runs a program on a pseudo-terminal and plays the terminal's part with libvterm. pump() feeds
 * whatever the program wrote into the vterm screen and into output_, and writeTerminalReplies()
 * sends back libvterm's output and the colour settings' answers, as send() does keys. start()
 * forks either the program itself, as a session leader, or a small shell that runs it as a
 * foreground job and reports its pid and wait status through a pipe. The waits pump the master in
 * 5 ms slices, and waitUntilIdle reads /proc to tell when the program sleeps for input after
 * reading all that was sent.
 */
#include "pty_terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "platform/cp437.h"

namespace velmor::pty {
namespace {

// How long each wait sleeps on the master between pumps; send() also sleeps this long when the
// terminal's input buffer is full.
constexpr Millis kPumpSlice{5};
// How long things must stay quiet, after the program looks idle, before waitUntilIdle believes it.
constexpr Millis kSettle{15};

// poll() is a system call of its own on x86-64 but not on newer processors such as arm64, where
// the C library's poll() calls ppoll().
constexpr bool IsPollCall(long number) {
#ifdef SYS_poll
    return number == SYS_poll;
#else
    (void)number;
    // Without SYS_poll, only the ppoll test in programIsIdle can recognise the wait.
    return false;
#endif
}

// Bytes waiting to be read on fd; a failed ioctl counts as none.
int PendingBytes(int fd) {
    int count = 0;
    return ioctl(fd, FIONREAD, &count) == 0 ? count : 0;
}

// -1 for the default colour of that side, the palette index for an indexed colour, -2 otherwise,
// so a test can tell a default from palette entry 0.
int PaletteIndex(const VTermColor& colour, bool foreground) {
    if (foreground ? VTERM_COLOR_IS_DEFAULT_FG(&colour) : VTERM_COLOR_IS_DEFAULT_BG(&colour)) return -1;
    if (VTERM_COLOR_IS_INDEXED(&colour)) return colour.indexed.idx;
    return -2;  // a direct colour: not what Velmor sends
}

// Runs in the child. Standard error goes to the slave too unless stderrFile names a file to
// truncate and write. A failed chdir or setrlimit ends with 126 and a failed execve with 127. The
// limit lowers only the soft value and restores SIGXFSZ's default action, so an oversize write
// ends the program by that signal. arguments[0] is used as a path with no PATH search, and the
// environment is exactly options.environment.
[[noreturn]] void ExecProgram(const StartOptions& options, int slave, std::optional<uint64_t> fileSizeLimit) {
    dup2(slave, STDIN_FILENO);
    dup2(slave, STDOUT_FILENO);
    if (!options.stderrFile.empty()) {
        int err = open(options.stderrFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(err, STDERR_FILENO);
    } else {
        dup2(slave, STDERR_FILENO);
    }
    if (!options.directory.empty() && chdir(options.directory.c_str()) != 0) _exit(126);
    if (fileSizeLimit) {
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = *fileSizeLimit;
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(126);
        signal(SIGXFSZ, SIG_DFL);
    }
    std::vector<char*> argv;
    for (const auto& a : options.arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (const auto& e : options.environment) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    execve(argv[0], argv.data(), envp.data());
    _exit(127);
}

// Makes the terminal the calling process's controlling terminal, in a session of its own.
void LeadASession(int slave) {
    setsid();
    // TIOCSCTTY needs a session leader without a controlling terminal, which setsid has just made
    // of this process.
    ioctl(slave, TIOCSCTTY, 0);
}

// Puts the process group in the terminal's foreground, as a shell does before it runs a job.
void InForeground(int slave, pid_t group) {
    signal(SIGTTOU, SIG_IGN);  // a background group may not change the foreground otherwise
    tcsetpgrp(slave, group);
    // An ignored SIGTTOU would survive execve into the program, so the default comes back at once.
    signal(SIGTTOU, SIG_DFL);
}

// The shell: leads the session, runs the program as a job in the foreground, reports its pid
// and, once it has ended, its wait status.
[[noreturn]] void RunAsAShell(const StartOptions& options, int slave, std::optional<uint64_t> fileSizeLimit,
                              int report) {
    LeadASession(slave);
    pid_t program = fork();
    if (program == 0) {
        // The child joins its own group and takes the foreground itself before execve, and the
        // shell does the same below, so neither depends on which process runs first.
        setpgid(0, 0);
        InForeground(slave, getpid());
        ExecProgram(options, slave, fileSizeLimit);
    }
    setpgid(program, program);
    InForeground(slave, program);
    // The pid goes first, so the test signals and inspects the program rather than the shell; the
    // status follows only once the program has ended.
    [[maybe_unused]] ssize_t told = write(report, &program, sizeof program);
    int status = 0;
    // Retries only when a signal interrupted the wait.
    while (waitpid(program, &status, 0) < 0 && errno == EINTR) {
    }
    told = write(report, &status, sizeof status);
    // _exit keeps the forked copy of the test process from running its exit handlers or flushing
    // stdio buffers.
    _exit(0);
}

}  // namespace

PtyTerminal::PtyTerminal(int rows, int columns) : rows_(rows), columns_(columns) {
    vt_ = vterm_new(rows, columns);
    vterm_set_utf8(vt_, 1);
    // Bold is not turned into a bright colour, so colours() reports the palette index the program
    // sent.
    vterm_state_set_bold_highbright(vterm_obtain_state(vt_), 0);
    screen_ = vterm_obtain_screen(vt_);
    // Static, so the tables libvterm is given outlive the constructor; each callback gets this as
    // its data.
    static const VTermScreenCallbacks callbacks = [] {
        VTermScreenCallbacks c{};
        c.settermprop = &PtyTerminal::OnTermProp;
        c.bell = &PtyTerminal::OnBell;
        return c;
    }();
    vterm_screen_set_callbacks(screen_, &callbacks, this);
    static const VTermParserCallbacks fallbacks = [] {
        VTermParserCallbacks c{};
        c.osc = &PtyTerminal::OnOsc;
        return c;
    }();
    // Unrecognised OSC sequences reach OnOsc, where the colour settings may answer them.
    vterm_screen_set_unrecognised_fallbacks(screen_, &fallbacks, this);
    vterm_screen_enable_altscreen(screen_, 1);
    vterm_screen_reset(screen_, 1);
}

PtyTerminal::~PtyTerminal() {
    // SIGKILL goes to the program's pid; the wait is for the forked child, which under a shell
    // reports the program's end and exits.
    if (pid_ > 0 && !exitStatus_) {
        kill(pid_, SIGKILL);
        waitpid(shell_, nullptr, 0);
    }
    if (shellReport_ >= 0) close(shellReport_);
    if (master_ >= 0) close(master_);
    if (slave_ >= 0) close(slave_);
    vterm_free(vt_);
}

int PtyTerminal::OnTermProp(VTermProp prop, VTermValue* value, void* self) {
    auto* terminal = static_cast<PtyTerminal*>(self);
    if (prop == VTERM_PROP_ALTSCREEN) terminal->altScreen_ = value->boolean;
    if (prop == VTERM_PROP_CURSORVISIBLE) terminal->cursorVisible_ = value->boolean;
    if (prop == VTERM_PROP_CURSORSHAPE) terminal->cursorShape_ = value->number;
    if (prop == VTERM_PROP_CURSORBLINK) terminal->cursorBlink_ = value->boolean;
    return 1;
}

int PtyTerminal::OnBell(void* self) {
    ++static_cast<PtyTerminal*>(self)->bells_;
    return 1;
}

int PtyTerminal::OnOsc(const char* command, size_t length, void* self) {
    auto* terminal = static_cast<PtyTerminal*>(self);
    // Answers pile up here until the next writeTerminalReplies sends them.
    terminal->colourAnswers_ += terminal->colourSettings_.take(std::string_view(command, length));
    return 1;
}

void PtyTerminal::start(const StartOptions& options) {
    winsize size =
        claimedSize_.value_or(winsize{static_cast<unsigned short>(rows_), static_cast<unsigned short>(columns_), 0, 0});
    // A size given earlier to claimSize wins, so the program can be told a size other than the one
    // libvterm draws.
    if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) throw std::runtime_error("openpty failed");
    // Taken before the program runs and can change the modes.
    tcgetattr(slave_, &initialModes_);
    // Non-blocking, so pump() stops when nothing is left and send() sees EAGAIN on a full buffer;
    // close-on-exec keeps the master out of the program.
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
    fcntl(master_, F_SETFD, FD_CLOEXEC);
    int report[2] = {-1, -1};
    // Close-on-exec, so the program does not inherit the pipe; only the shell writes to it.
    if (underAShell_ && pipe2(report, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    shell_ = fork();
    if (shell_ < 0) throw std::runtime_error("fork failed");
    if (shell_ == 0) {
        close(master_);
        if (underAShell_) RunAsAShell(options, slave_, fileSizeLimit_, report[1]);
        LeadASession(slave_);
        ExecProgram(options, slave_, fileSizeLimit_);
    }
    // Without a shell the child is the program itself; under one, pid_ becomes the program's pid
    // read from the shell, while shell_ stays the process waitForExit waits on.
    pid_ = shell_;
    if (!underAShell_) return;
    close(report[1]);
    shellReport_ = report[0];
    if (read(shellReport_, &pid_, sizeof pid_) != sizeof pid_) throw std::runtime_error("the shell did not start it");
}

bool PtyTerminal::stopped() const {
    std::ifstream in("/proc/" + std::to_string(pid_) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto afterName = stat.rfind(") ");  // the name in parentheses may hold anything
    // The state letter follows the closing parenthesis and a space; T means stopped. An unreadable
    // entry gives an empty string and false.
    return afterName != std::string::npos && afterName + 2 < stat.size() && stat[afterName + 2] == 'T';
}

// A count from /proc/PID/io: rchar (bytes the program has read so far, from any file) or
// wchar (bytes written).
long long PtyTerminal::ioCount(const char* name) const {
    // -1 when the file cannot be read or lacks that line.
    std::ifstream in("/proc/" + std::to_string(pid_) + "/io");
    std::string prefix = std::string(name) + ":";
    for (std::string line; std::getline(in, line);)
        if (line.rfind(prefix, 0) == 0) return std::stoll(line.substr(prefix.size()));
    return -1;
}

void PtyTerminal::send(std::string_view bytes) {
    // At the first input since the last idle wait, note how much the program had read already, so
    // programIsIdle can tell when it has read all that was sent.
    if (!inputSent_) readBeforeInput_ = ioCount("rchar");
    inputSent_ += static_cast<long long>(bytes.size());
    while (!bytes.empty()) {
        ssize_t n = write(master_, bytes.data(), bytes.size());
        // Full terminal buffer: reading the program's output lets it go on reading its input, then
        // the write is tried again.
        if (n < 0 && errno == EAGAIN) {
            pump();
            std::this_thread::sleep_for(kPumpSlice);
            continue;
        }
        // Any other failure drops the rest of the bytes.
        if (n <= 0) return;
        bytes.remove_prefix(static_cast<size_t>(n));
    }
}

void PtyTerminal::writeTerminalReplies() {
    // The colours' answers first: they answer controls that came before libvterm's (DA1).
    std::string colourAnswers = std::move(colourAnswers_);
    // Taken before sending because send() can pump, and pumping calls this again and may add new
    // answers.
    colourAnswers_.clear();
    if (!colourAnswers.empty()) send(colourAnswers);
    char buffer[256];
    // libvterm's output holds both its replies to queries and the keys it has encoded, drained 256
    // bytes at a time.
    for (size_t n; (n = vterm_output_read(vt_, buffer, sizeof buffer)) > 0;) send(std::string_view(buffer, n));
}

void PtyTerminal::sendKey(VTermKey key, VTermModifier modifiers) {
    // libvterm encodes the key for the terminal's current modes and queues it for
    // writeTerminalReplies.
    vterm_keyboard_key(vt_, key, modifiers);
    writeTerminalReplies();
}

void PtyTerminal::sendCharacter(char32_t ch, VTermModifier modifiers) {
    vterm_keyboard_unichar(vt_, ch, modifiers);
    writeTerminalReplies();
}

size_t PtyTerminal::pump() {
    size_t total = 0;
    char buffer[8192];
    for (;;) {
        // Reads until the non-blocking master has nothing more, so one call drains all that is
        // queued.
        ssize_t n = read(master_, buffer, sizeof buffer);
        if (n <= 0) break;
        vterm_input_write(vt_, buffer, static_cast<size_t>(n));
        output_.append(buffer, static_cast<size_t>(n));
        total += static_cast<size_t>(n);
    }
    bytesWritten_ += total;
    // Replies go out at once, since the program may wait for them before writing more.
    writeTerminalReplies();
    // 0 means the program wrote nothing since the last pump.
    return total;
}

bool PtyTerminal::programIsIdle() const {
    // Read first what the program has read: if it has read all the input sent to it and only
    // afterwards is found asleep, it went to sleep after dealing with that input.
    long long readSoFar = inputSent_ == 0 ? 0 : ioCount("rchar");
    // Example: with rchar 1000 before three one-byte keys were sent, the program counts as idle
    // only once rchar reaches at least 1003.
    if (inputSent_ != 0 && readSoFar < readBeforeInput_ + inputSent_) return false;
    std::ifstream in("/proc/" + std::to_string(pid_) + "/syscall");
    long number = -1;
    std::string a0, a1, a2;
    // The file gives the call number then its arguments in hex; a process that is running shows no
    // number, and so counts as busy.
    if (!(in >> number >> a0 >> a1 >> a2)) return false;
    // poll's timeout of -1 shows as all ones in its low 32 bits; ppoll's third argument is its
    // timeout pointer, 0 when there is no limit.
    unsigned long third = std::stoul(a2, nullptr, 16);
    // Asleep in poll() or ppoll() without a time limit, or in a read of standard input (where
    // programs that use ncurses' blocking reads wait).
    bool sleepsForInput = (IsPollCall(number) && (third & 0xFFFFFFFFUL) == 0xFFFFFFFFUL) ||
                          (number == SYS_ppoll && third == 0) ||
                          (number == SYS_read && std::stoul(a0, nullptr, 16) == 0);
    // Asleep is not enough while bytes still wait in either direction of the terminal.
    return sleepsForInput && PendingBytes(master_) == 0 && PendingBytes(slave_) == 0;
}

// Pumps before each check so the condition sees the latest screen, and checks once more at the
// deadline before giving up.
bool PtyTerminal::waitUntil(const std::function<bool()>& condition, Millis timeout) {
    auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        pump();
        if (condition()) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        pollfd fd{master_, POLLIN, 0};
        poll(&fd, 1, static_cast<int>(kPumpSlice.count()));
    }
}

bool PtyTerminal::waitUntilIdle(Millis timeout) {
    auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        auto left = std::chrono::duration_cast<Millis>(deadline - std::chrono::steady_clock::now());
        // Each round first waits, within what remains of the timeout, for an idle program and
        // nothing new to read.
        if (left.count() <= 0 || !waitUntil([&] { return programIsIdle() && pump() == 0; }, left)) return false;
        // What the program wrote last may still be on its way through the kernel: idle counts
        // only when it stays so, with nothing more to read, for a moment.
        long long written = ioCount("wchar");
        pollfd fd{master_, POLLIN, 0};
        poll(&fd, 1, static_cast<int>(kSettle.count()));
        // Idle holds only if after the 15 ms nothing was read, the program's written byte count is
        // unchanged and it still sleeps for input; otherwise another round starts.
        if (pump() == 0 && ioCount("wchar") == written && programIsIdle()) break;
    }
    // The next send starts a new count of input the program must read.
    inputSent_ = 0;
    return true;
}

VTermScreenCell PtyTerminal::cell(int row, int column) const {
    VTermScreenCell c{};
    // Rows and columns here start at 1; libvterm's start at 0.
    vterm_screen_get_cell(screen_, VTermPos{row - 1, column - 1}, &c);
    return c;
}

std::string PtyTerminal::text(int row, int column, int length) const {
    std::string out;
    // Stops at the last column, so a length past the edge yields fewer characters; empty cells
    // read as spaces.
    for (int c = column; c < column + length && c <= columns_; ++c) {
        char32_t ch = cell(row, c).chars[0];
        out += Utf8(ch == 0 ? U' ' : ch);
    }
    return out;
}

char32_t PtyTerminal::glyph(int row, int column) const {
    char32_t ch = cell(row, column).chars[0];
    return ch == 0 ? U' ' : ch;
}

CellColours PtyTerminal::colours(int row, int column) const {
    VTermScreenCell c = cell(row, column);
    return {PaletteIndex(c.fg, true), PaletteIndex(c.bg, false), c.attrs.bold != 0, c.attrs.reverse != 0,
            c.attrs.blink != 0};
}

Rgb24 PtyTerminal::backgroundRgb(int row, int column) const {
    VTermColor colour = cell(row, column).bg;
    // Defaults and palette entries become the RGB libvterm would show, packed as 0xRRGGBB: red
    // 0x12, green 0x34, blue 0x56 give 0x123456.
    vterm_screen_convert_color_to_rgb(screen_, &colour);
    return (colour.rgb.red << 16) | (colour.rgb.green << 8) | colour.rgb.blue;
}

Rgb24 PtyTerminal::foregroundRgb(int row, int column) const {
    VTermColor colour = cell(row, column).fg;
    vterm_screen_convert_color_to_rgb(screen_, &colour);
    return (colour.rgb.red << 16) | (colour.rgb.green << 8) | colour.rgb.blue;
}

bool PtyTerminal::screenContains(std::string_view wanted) const {
    for (int row = 1; row <= rows_; ++row)
        if (rowText(row).find(wanted) != std::string::npos) return true;
    return false;
}

// Draws text on the screen as if the program had written it, without touching the pty or output_.
void PtyTerminal::printLocally(std::string_view text) { vterm_input_write(vt_, text.data(), text.size()); }

void PtyTerminal::resize(int rows, int columns) {
    rows_ = rows;
    columns_ = columns;
    vterm_set_size(vt_, rows, columns);
    winsize size{static_cast<unsigned short>(rows), static_cast<unsigned short>(columns), 0, 0};
    // Setting the size on the master also sends SIGWINCH to the terminal's foreground group.
    ioctl(master_, TIOCSWINSZ, &size);
}

void PtyTerminal::claimSize(int rows, int columns) {
    claimedSize_ = winsize{static_cast<unsigned short>(rows), static_cast<unsigned short>(columns), 0, 0};
    // Before start() the claim only waits for openpty; afterwards the program is told the new size
    // while libvterm keeps its own.
    if (master_ >= 0) ioctl(master_, TIOCSWINSZ, &*claimedSize_);
}

termios PtyTerminal::modes() const {
    termios t{};
    tcgetattr(slave_, &t);
    return t;
}

std::optional<int> PtyTerminal::waitForExit(Millis timeout) {
    // A collected status is returned again, since the child cannot be waited for twice.
    if (exitStatus_) return exitStatus_;
    auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        pump();
        int status = 0;
        if (waitpid(shell_, &status, WNOHANG) == shell_) {
            // Under a shell the program's status comes through the pipe, and is -1 when it does
            // not arrive whole.
            if (underAShell_ && read(shellReport_, &status, sizeof status) != sizeof status) status = -1;
            // Takes what the program wrote just before it ended.
            pump();
            exitStatus_ = status;
            return exitStatus_;
        }
        if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
        pollfd fd{master_, POLLIN, 0};
        poll(&fd, 1, static_cast<int>(kPumpSlice.count()));
    }
}

// Goes to the program, not the shell, when one runs it.
void PtyTerminal::signal(int sig) { kill(pid_, sig); }

TempDir::TempDir() {
    char pattern[] = "/tmp/velmor-test-XXXXXX";
    // mkdtemp fills in the Xs of the array itself, which then names the folder.
    if (mkdtemp(pattern) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code ignored;
    // Errors are ignored, so the destructor never throws.
    std::filesystem::remove_all(path_, ignored);
}

std::vector<std::string> TestEnvironment(const std::string& home, const std::string& term, const std::string& lang) {
    std::vector<std::string> env = {"PATH=/usr/bin:/bin", "HOME=" + home, "XDG_CONFIG_HOME=" + home + "/.config",
                                    "TERM=" + term, "LANG=" + lang};
    // Sanitizer settings are passed on so a sanitized build behaves alike under the terminal.
    for (const char* name : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"})
        if (const char* value = std::getenv(name)) env.push_back(std::string(name) + "=" + value);
    return env;
}

}  // namespace velmor::pty
