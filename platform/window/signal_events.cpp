/*
 * Turns each wake-up on the stop signals' pipe into an SDL event of a type registered for this
 * object, from a watcher thread that sleeps in poll() until a signal arrives or the destructor
 * writes to the quit pipe.
 */
#include "platform/window/signal_events.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <stdexcept>

namespace velmor {

SignalEvents::SignalEvents(SdlVideoLibrary& sdl, bool postEvents) : sdl_(sdl), eventType_(sdl.RegisterEvents(1)) {
    // Without postEvents there is no pipe and no thread, so the destructor's joinable check
    // returns before it writes or closes anything.
    if (!postEvents) return;
    if (pipe2(quitPipe_, O_CLOEXEC) != 0) throw std::runtime_error("cannot create the watcher's pipe");
    watcher_ = std::thread([this] { watch(); });
}

SignalEvents::~SignalEvents() {
    if (!watcher_.joinable()) return;
    char byte = 1;
    [[maybe_unused]] ssize_t n = write(quitPipe_[1], &byte, 1);
    watcher_.join();
    close(quitPipe_[0]);
    close(quitPipe_[1]);
}

void SignalEvents::watch() {
    for (;;) {
        pollfd fds[2] = {{signals_.wakeFd(), POLLIN, 0}, {quitPipe_[0], POLLIN, 0}};
        if (poll(fds, 2, -1) < 0) continue;  // interrupted by the very signal it watches for
        // The quit pipe is checked before the signal pipe, so an end request wins over a pending
        // signal.
        if (fds[1].revents) return;
        if (fds[0].revents & POLLIN) {
            char drain[64];
            while (read(signals_.wakeFd(), drain, sizeof drain) > 0) {
            }
            SDL_Event event{};
            event.type = eventType_;
            sdl_.PushEvent(&event);  // safe from any thread; wakes the waiting window
        }
    }
}

}  // namespace velmor
