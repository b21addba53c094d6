#pragma once
// The stop signals (SIGTERM, SIGHUP, SIGINT...) while the window is open: as in the terminal,
// they ask the program to stop at its next wait point. A window that sleeps in SDL's event
// queue, not in poll(), has a small thread watch the signals' wake-up pipe and post an SDL event
// for each wake-up; one that sleeps in poll() (see WindowSession) watches the pipe itself.
#include <thread>

#include "platform/terminal/terminal_signals.h"
#include "platform/window/sdl_video_library.h"

namespace velmor {

class SignalEvents {
public:
    // With `postEvents`, the watcher thread runs; without, wakeFd() is the sleeper's to watch.
    SignalEvents(SdlVideoLibrary& sdl, bool postEvents);
    ~SignalEvents();
    SignalEvents(const SignalEvents&) = delete;
    SignalEvents& operator=(const SignalEvents&) = delete;

    // The stop signal that has arrived, or 0.
    int stopSignal() { return signals_.take().stopSignal; }
    // Readable when a signal has arrived.
    int wakeFd() const { return signals_.wakeFd(); }
    // See TerminalSignals::endAtOnceOnStop.
    void endAtOnceOnStop(bool atOnce) { signals_.endAtOnceOnStop(atOnce); }

private:
    void watch();

    SdlVideoLibrary& sdl_;
    TerminalSignals signals_;
    Uint32 eventType_;
    int quitPipe_[2] = {-1, -1};  // written to end the watcher
    std::thread watcher_;
};

}  // namespace velmor
