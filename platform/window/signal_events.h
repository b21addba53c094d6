#pragma once
// SIGINT, SIGTERM and SIGHUP while the window is open: as in the terminal, they ask the program
// to stop at its next wait point. The window sleeps in SDL's event queue, not in poll(), so a
// small thread watches the signals' wake-up pipe and posts an SDL event for each wake-up.
#include <thread>

#include "platform/terminal/terminal_signals.h"
#include "platform/window/sdl_video_library.h"

namespace velmor {

class SignalEvents {
public:
    explicit SignalEvents(SdlVideoLibrary& sdl);
    ~SignalEvents();
    SignalEvents(const SignalEvents&) = delete;
    SignalEvents& operator=(const SignalEvents&) = delete;

    // The stop signal that has arrived, or 0.
    int stopSignal() { return signals_.take().stopSignal; }

private:
    void watch();

    SdlVideoLibrary& sdl_;
    TerminalSignals signals_;
    Uint32 eventType_;
    int quitPipe_[2] = {-1, -1};  // written to end the watcher
    std::thread watcher_;
};

}  // namespace velmor
