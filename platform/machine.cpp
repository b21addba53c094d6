#include "platform/machine.h"

#include <cmath>
#include <utility>

namespace velmor {

namespace {

// Runs the hook unless it is running already (a wait point inside it); true when it ran.
bool RunOnce(const std::function<void()>& hook, bool& running) {
    if (!hook || running) return false;
    running = true;
    try {
        hook();
    } catch (...) {
        running = false;
        throw;
    }
    running = false;
    return true;
}

}  // namespace

Machine::Machine(std::unique_ptr<Backend> backend) : backend_(std::move(backend)) {
    for (int n = 0; n < kCells; ++n) {
        page.bytes[2 * n] = ' ';
        page.bytes[2 * n + 1] = 7;
    }
}

bool Machine::keyWaiting() {
    backend_->pump(*this);
    return !keys_.empty();
}

std::optional<Key> Machine::pollKey() {
    if (!keyWaiting()) return std::nullopt;
    WaitingKey waiting = keys_.front();
    keys_.pop_front();
    burstOfLastKey_ = waiting.burst;
    return waiting.key;
}

void Machine::flushKeys() {
    backend_->pump(*this);
    keys_.clear();
}

void Machine::keyArrived(Key key) {
    if (keyFilter_ && keyFilter_(key)) return;
    if (keys_.size() >= kKeyCapacity) return;
    if (keys_.empty()) ++burstsBegun_;
    keys_.push_back({key, burstsBegun_});
}

uint32_t Machine::ticks() { return static_cast<uint32_t>(static_cast<double>(nowMicros()) * kTicksPerSecond / 1e6); }

int64_t Machine::microsOfTick(uint64_t tick) {
    return static_cast<int64_t>(std::ceil(static_cast<double>(tick) * 1e6 / kTicksPerSecond));
}

bool Machine::answerCloseRequest() {
    return std::exchange(closeRequested_, false) && RunOnce(closeHook_, inCloseHook_);
}

bool Machine::runWaitHook() {
    bool answered = answerCloseRequest();
    bool served = RunOnce(waitHook_, inWaitHook_);
    return answered || served;
}

void Machine::wait(std::optional<int64_t> deadlineMicros) {
    if (runWaitHook()) {
        if (keyWaiting()) return;
        if (deadlineMicros && nowMicros() >= *deadlineMicros) return;
    }
    backend_->wait(*this, deadlineMicros);
}

void Machine::sleepUntil(int64_t deadlineMicros) {
    // Not through wait(): a key already waiting would end every round at once and the loop
    // would spin until the deadline instead of sleeping.
    while (nowMicros() < deadlineMicros) {
        runWaitHook();
        if (nowMicros() >= deadlineMicros) return;
        backend_->wait(*this, deadlineMicros);
    }
}

}  // namespace velmor
