#include "platform/process_signals.h"

#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

namespace velmor {
namespace {

constexpr int kWriteSignals[] = {SIGXFSZ, SIGPIPE};

// What a shell reports for a process ended by a signal.
constexpr int kSignalledExitBase = 128;

}  // namespace

void LetFailedWritesReturnErrors() {
    for (int sig : kWriteSignals) signal(sig, SIG_IGN);
}

void EndAsSignalled(int sig) {
    rlimit noCore{};
    getrlimit(RLIMIT_CORE, &noCore);
    noCore.rlim_cur = 0;
    setrlimit(RLIMIT_CORE, &noCore);
    signal(sig, SIG_DFL);
    sigset_t only{};
    sigemptyset(&only);
    sigaddset(&only, sig);
    sigprocmask(SIG_UNBLOCK, &only, nullptr);
    raise(sig);
    _exit(kSignalledExitBase + sig);  // a signal whose default is not to end the program
}

}  // namespace velmor
