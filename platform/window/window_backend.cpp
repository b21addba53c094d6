/*
 * Forwards each Backend call to a WindowSession made in the constructor, which lives as long as
 * the backend, so that only this file needs the session's header.
 */
#include "platform/window/window_backend.h"

#include "platform/window/window_session.h"

namespace velmor {

WindowBackend::WindowBackend(const WindowOptions& options) : session_(std::make_unique<WindowSession>(options)) {}
// Defaulted here, where WindowSession is a complete type, so that the unique_ptr can delete it.
WindowBackend::~WindowBackend() = default;

int64_t WindowBackend::nowMicros() { return session_->nowMicros(); }
void WindowBackend::pump(Machine& machine) { session_->pump(machine); }
void WindowBackend::wait(Machine& machine, std::optional<int64_t> deadlineMicros) {
    session_->wait(machine, deadlineMicros);
}
std::chrono::steady_clock::time_point WindowBackend::clockOrigin() const { return session_->clockOrigin(); }
void WindowBackend::release() { session_->release(); }
void WindowBackend::onDisplayLost(std::function<void()> action) { session_->onDisplayLost(std::move(action)); }

}  // namespace velmor
