#include "platform/terminal/terminal_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <iterator>
#include <stdexcept>
#include <vector>

#include "platform/process_signals.h"

namespace velmor {
namespace {

// Every signal whose default action ends the program, but for those of a fault: each asks the
// program to stop as SIGTERM does, keeping the work. SIGQUIT is Ctrl-\ in the terminal;
// SIGXCPU comes at the soft CPU-time limit, before SIGKILL at the hard one. SIGXFSZ and SIGPIPE
// are ignored for the whole run (process_signals.h), so that a write fails instead.
constexpr int kNamedStopSignals[] = {SIGINT,    SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2,  SIGALRM,
                                     SIGVTALRM, SIGPROF, SIGIO,  SIGPWR,  SIGXCPU, SIGSTKFLT};
// A fault (or abort()) leaves the program in no state to carry on: the terminal is given back
// from the handler, and the signal takes its course.
constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS};

// The named ones and the real-time signals, whose numbers the C library tells at run time.
std::vector<int> StopSignals() {
    std::vector<int> signals(std::begin(kNamedStopSignals), std::end(kNamedStopSignals));
    for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) signals.push_back(sig);
    return signals;
}

// What a fatal signal writes: the palette entries and cursor colour as the terminal told them
// (at most about 60 bytes each), the modes and the screen's end, with room to spare.
constexpr size_t kRestoreCapacity = 4096;
// The fatal handler runs on a stack of its own, so that a stack overflow can still give the
// terminal back. The handler needs little; the sanitizers' own handlers, which take over after
// it, need more than the historical SIGSTKSZ.
constexpr size_t kHandlerStackSize = 64 * 1024;

// --- state reachable from the handlers (see the header) ---
int wakePipe[2] = {-1, -1};
std::atomic<int> stopSignal{0};
std::atomic<bool> resized{false};
std::atomic<bool> endAtOnce{false};
std::atomic<bool> suspendAsked{false};
std::atomic<bool> continued{false};
bool suspensionCaught = false;
std::atomic<bool> restoreArmed{false};
char restoreBytes[kRestoreCapacity];
size_t restoreLength = 0;
termios restoreModes;
struct sigaction previous[NSIG];
alignas(std::max_align_t) char handlerStack[kHandlerStackSize];
stack_t previousStack;
bool installed = false;

void Wake() {
    int saved = errno;
    char byte = 1;
    [[maybe_unused]] ssize_t n = write(wakePipe[1], &byte, 1);  // a full pipe already wakes
    errno = saved;
}

void OnStop(int sig) {
    if (endAtOnce.load()) EndAsSignalled(sig);
    stopSignal.store(sig);
    Wake();
}

void OnResize(int) {
    resized.store(true);
    Wake();
}

void OnSuspend(int) {
    suspendAsked.store(true);
    Wake();
}

void OnContinue(int) {
    continued.store(true);
    Wake();
}

void OnFatal(int sig, siginfo_t* info, void*) {
    if (restoreArmed.exchange(false)) {
        [[maybe_unused]] ssize_t n = write(STDOUT_FILENO, restoreBytes, restoreLength);
        tcsetattr(STDIN_FILENO, TCSANOW, &restoreModes);
    }
    sigaction(sig, &previous[sig], nullptr);
    // A fault returns to the faulting instruction, which faults again under the previous
    // handler; a signal sent by someone is raised again.
    if (info == nullptr || info->si_code <= 0) raise(sig);
}

void Install(int sig, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    sigaction(sig, &action, &previous[sig]);
}

void InstallFatal(int sig) {
    struct sigaction action {};
    action.sa_sigaction = OnFatal;
    // SA_RESETHAND: a fault inside the handler itself ends the program instead of looping.
    action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    sigaction(sig, &action, &previous[sig]);
}

void UseHandlerStack() {
    stack_t stack{};
    stack.ss_sp = handlerStack;
    stack.ss_size = sizeof handlerStack;
    if (sigaltstack(&stack, &previousStack) != 0) throw std::runtime_error("cannot set the signal stack");
}

}  // namespace

// The signals a caught suspension takes: Ctrl-Z, and the continuation after any stop.
constexpr int kSuspensionSignals[] = {SIGTSTP, SIGCONT};

TerminalSignals::TerminalSignals(Suspension suspension) {
    if (installed) throw std::logic_error("terminal signals are already installed");
    UseHandlerStack();
    if (pipe2(wakePipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        sigaltstack(&previousStack, nullptr);
        throw std::runtime_error("cannot create the signal pipe");
    }
    installed = true;
    endAtOnce = false;
    stopSignal = 0;
    resized = false;
    suspendAsked = false;
    continued = false;
    for (int sig : StopSignals()) Install(sig, OnStop);
    Install(SIGWINCH, OnResize);
    suspensionCaught = suspension == Suspension::Caught;
    if (suspensionCaught) {
        Install(SIGTSTP, OnSuspend);
        Install(SIGCONT, OnContinue);
    }
    for (int sig : kFatalSignals) InstallFatal(sig);
}

TerminalSignals::~TerminalSignals() {
    clearEmergencyRestore();
    for (int sig : StopSignals()) sigaction(sig, &previous[sig], nullptr);
    sigaction(SIGWINCH, &previous[SIGWINCH], nullptr);
    if (suspensionCaught)
        for (int sig : kSuspensionSignals) sigaction(sig, &previous[sig], nullptr);
    for (int sig : kFatalSignals) sigaction(sig, &previous[sig], nullptr);
    sigaltstack(&previousStack, nullptr);
    close(wakePipe[0]);
    close(wakePipe[1]);
    wakePipe[0] = wakePipe[1] = -1;
    installed = false;
}

int TerminalSignals::wakeFd() const { return wakePipe[0]; }

TerminalSignals::Pending TerminalSignals::take() {
    char drain[64];
    while (read(wakePipe[0], drain, sizeof drain) > 0) {
    }
    return {stopSignal.load(), resized.exchange(false), suspendAsked.exchange(false), continued.exchange(false)};
}

bool TerminalSignals::stopPending() const { return stopSignal.load() != 0; }

void TerminalSignals::endAtOnceOnStop(bool atOnce) {
    endAtOnce = atOnce;
    if (int sig = stopSignal.load(); atOnce && sig != 0) EndAsSignalled(sig);
}

void TerminalSignals::stopUntilContinued() {
    struct sigaction stop {};
    stop.sa_handler = SIG_DFL;
    sigemptyset(&stop.sa_mask);
    struct sigaction caught {};
    sigaction(SIGTSTP, &stop, &caught);
    // Stops the whole process here. In a process group no shell waits for (an orphan), the
    // kernel lets a stop by SIGTSTP pass, and the program simply goes on.
    raise(SIGTSTP);
    sigaction(SIGTSTP, &caught, nullptr);
    continued = false;
}

void TerminalSignals::setEmergencyRestore(const std::string& bytes, const termios& modes) {
    restoreArmed = false;
    restoreLength = std::min(bytes.size(), kRestoreCapacity);
    std::memcpy(restoreBytes, bytes.data(), restoreLength);
    restoreModes = modes;
    restoreArmed = true;
}

void TerminalSignals::clearEmergencyRestore() { restoreArmed = false; }

}  // namespace velmor
