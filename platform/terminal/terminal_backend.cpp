#include "platform/terminal/terminal_backend.h"

#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/machine.h"
#include "platform/stop_request.h"
#include "platform/wait_timeout.h"

namespace velmor {
namespace {

// Input that poll() calls readable with no byte to read: a read would give end of file, or an
// error once the terminal has hung up. Bytes that decode to no key are not an end.
bool InputAtEnd(int fd) {
    int waiting = 0;
    return ioctl(fd, FIONREAD, &waiting) != 0 || waiting == 0;
}

}  // namespace

TerminalBackend::TerminalBackend(PaletteMode palette) : screen_(signals_, palette) {}
TerminalBackend::~TerminalBackend() = default;

int64_t TerminalBackend::nowMicros() {
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start_).count();
}

void TerminalBackend::pump(Machine& machine) {
    if (!screen_.released()) readKeys(machine);
}

int TerminalBackend::readKeys(Machine& machine) {
    bool blind = painter_.tooSmall();  // keys typed while the page cannot be seen are dropped
    KeyReader::Result result = keyReader_.readAll([&](Key key) {
        if (!blind) machine.keyArrived(key);
    });
    if (result.resized) redrawAfterResize(machine);
    return result.read;
}

void TerminalBackend::wait(Machine& machine, std::optional<int64_t> deadlineMicros) {
    handleSignals(machine);
    painter_.present(machine.page, machine.cursor, machine.border);
    for (;;) {
        if (readKeys(machine) > 0) return;
        if (deadlineMicros && nowMicros() >= *deadlineMicros) return;
        sleep(deadlineMicros);
        handleSignals(machine);
    }
}

void TerminalBackend::sleep(std::optional<int64_t> deadlineMicros) {
    pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {signals_.wakeFd(), POLLIN, 0}};
    int ready = poll(fds, 2, WaitTimeoutMillis(deadlineMicros, nowMicros()));
    if (ready < 0) {
        if (errno == EINTR) return;
        throw StopRequested(SIGHUP);
    }
    if (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) throw StopRequested(SIGHUP);
    if ((fds[0].revents & POLLIN) && InputAtEnd(STDIN_FILENO)) throw StopRequested(SIGHUP);
}

void TerminalBackend::handleSignals(Machine& machine) {
    TerminalSignals::Pending pending = signals_.take();
    if (pending.stopSignal != 0) throw StopRequested(pending.stopSignal);
    if (pending.suspend) {
        suspend(machine);
    } else if (pending.continued) {
        screen_.resume();
        redrawAfterResize(machine);
    } else if (pending.resized) {
        redrawAfterResize(machine);
    }
}

// Ctrl-Z: the terminal is the user's while Velmor is stopped, and Velmor's again, drawn afresh
// in whatever size it has now, once it continues.
void TerminalBackend::suspend(Machine& machine) {
    screen_.suspend();
    signals_.stopUntilContinued();
    // What came while stopped: a stop (a closed terminal sends SIGHUP with SIGCONT) ends Velmor
    // with the terminal left as given back.
    if (int stop = signals_.take().stopSignal) throw StopRequested(stop);
    screen_.resume();
    redrawAfterResize(machine);
}

void TerminalBackend::redrawAfterResize(Machine& machine) {
    screen_.updateSize();
    painter_.invalidate();
    painter_.present(machine.page, machine.cursor, machine.border);
}

}  // namespace velmor
