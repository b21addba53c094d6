/*
 * The constructor makes a stop signal end the program at once and starts a thread that waits on
 * the condition variable. The destructor sets done_ under the mutex, wakes and joins that thread,
 * and then restores the usual stop handling.
 */
#include "platform/window/opening_watch.h"

#include <unistd.h>

#include <chrono>
#include <string>

#include "platform/exit_status.h"

namespace velmor {

OpeningWatch::OpeningWatch(SignalEvents& signals) : signals_(signals) {
    signals_.endAtOnceOnStop(true);
    timer_ = std::thread([this] { watch(); });
}

OpeningWatch::~OpeningWatch() {
    {
        std::lock_guard lock(mutex_);
        done_ = true;
    }
    finished_.notify_one();
    timer_.join();
    signals_.endAtOnceOnStop(false);
}

void OpeningWatch::watch() {
    std::unique_lock lock(mutex_);
    // The predicate form returns true as soon as done_ is set, so a watch ended in time returns
    // quietly, and a spurious wakeup only rechecks done_.
    if (finished_.wait_for(lock, std::chrono::seconds(kWindowAppearSeconds), [this] { return done_; })) return;
    // The program's own thread is held inside SDL: nothing can unwind it, and nothing needs to.
    std::string said = "velmor: cannot open a window: the display did not show it within " +
                       std::to_string(kWindowAppearSeconds) + " seconds\n";
    [[maybe_unused]] ssize_t written = write(STDERR_FILENO, said.data(), said.size());
    // _exit ends the process without running destructors or exit handlers, leaving the held thread
    // where it is.
    _exit(kExitUsage);
}

}  // namespace velmor
