#pragma once
// SDL opens a window by waiting inside Xlib until the display shows it, deaf to everything else:
// a window manager that never maps the window would hold Velmor there for ever. While the
// window opens, a stop signal ends Velmor at once (no work exists yet, and nothing is open that
// needs giving back), and a window that has not appeared within kWindowAppearSeconds is told
// on standard error, with the exit code of any window that cannot open.
#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/window/signal_events.h"

namespace velmor {

// Long enough for a window over a slow remote connection, short enough that a user waiting for
// a window that will never come is told.
constexpr int kWindowAppearSeconds = 10;

class OpeningWatch {
public:
    explicit OpeningWatch(SignalEvents& signals);
    // The window is open, or its opening failed and is told as such: the watch ends.
    ~OpeningWatch();
    OpeningWatch(const OpeningWatch&) = delete;
    OpeningWatch& operator=(const OpeningWatch&) = delete;

private:
    void watch();

    SignalEvents& signals_;
    std::mutex mutex_;
    std::condition_variable finished_;
    bool done_ = false;
    std::thread timer_;
};

}  // namespace velmor
