#include "platform/headless_backend.h"

#include <algorithm>

#include "platform/machine.h"
#include "platform/speaker.h"

namespace velmor {

void HeadlessBackend::type(std::string_view text) {
    for (char c : text) press(Key{static_cast<uint8_t>(c), 0});
}

void HeadlessBackend::pressAfterTicks(Key key, double ticks) { script_.push_back({key, TicksToMicros(ticks), false}); }

std::optional<int64_t> HeadlessBackend::frontDue() {
    if (script_.empty() || !script_.front().delayMicros) return std::nullopt;
    return frontSince_ + *script_.front().delayMicros;
}

void HeadlessBackend::deliverFront(Machine& machine) {
    Entry entry = script_.front();
    script_.pop_front();
    frontSince_ = now_;
    if (entry.closeRequest) machine.requestClose();
    else machine.keyArrived(entry.key);
}

void HeadlessBackend::pump(Machine& machine) {
    while (auto due = frontDue()) {
        if (*due > now_) break;
        deliverFront(machine);
    }
}

void HeadlessBackend::wait(Machine& machine, std::optional<int64_t> deadlineMicros) {
    ++waits_;
    size_t scripted = script_.size();
    pump(machine);
    if (script_.size() != scripted) return;  // a key has arrived
    // A key already waiting ends only a wait for a key: a sleep until a deadline (a foreground
    // note) must let the clock run on, or it would never end.
    if (!deadlineMicros && machine.keyWaiting()) return;
    if (auto due = frontDue(); due && (!deadlineMicros || *due <= *deadlineMicros)) {
        now_ = std::max(now_, *due);
        deliverFront(machine);
        return;
    }
    if (deadlineMicros) {
        now_ = std::max(now_, *deadlineMicros);
        return;
    }
    if (script_.empty()) throw ScriptEnded();
    deliverFront(machine);  // an untimed key, typed now that the program waits for one
}

}  // namespace velmor
