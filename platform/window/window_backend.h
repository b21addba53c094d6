#pragma once
// The machine in a window of its own (see window_session.h), as a backend: this header keeps
// SDL out of the layers that choose the backend.
#include <chrono>
#include <functional>
#include <memory>

#include "platform/backend.h"
#include "platform/window/window_options.h"

namespace velmor {

class WindowSession;

class WindowBackend : public Backend {
public:
    // Opens the window; throws WindowUnavailable.
    explicit WindowBackend(const WindowOptions& options);
    ~WindowBackend() override;

    int64_t nowMicros() override;
    void pump(Machine& machine) override;
    // Throws StopRequested when the display goes away (as SIGHUP) or a stop signal arrives;
    // the window's close button is the machine's close request.
    void wait(Machine& machine, std::optional<int64_t> deadlineMicros) override;

    std::chrono::steady_clock::time_point clockOrigin() const;
    // When the display goes away under the window, the action keeps the work and ends the run
    // as a hang-up does; it must not return (see display_loss.h).
    void onDisplayLost(std::function<void()> action);
    // Closes the window now (the destructor does it too).
    void release();

    // For tests and the benchmark.
    WindowSession& session() { return *session_; }

private:
    std::unique_ptr<WindowSession> session_;
};

}  // namespace velmor
