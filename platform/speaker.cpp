#include "platform/speaker.h"

#include <algorithm>
#include <cmath>

#include "platform/machine.h"

namespace velmor {

int64_t TicksToMicros(double ticks) { return std::llround(ticks * 1e6 / kTicksPerSecond); }

int64_t Speaker::schedule(double frequency, int64_t durationMicros, int64_t soundMicros) {
    int64_t now = machine_.nowMicros();
    int64_t start = std::max(now, queueEnd_);
    queueEnd_ = start + durationMicros;
    if (start > now) pendingStarts_.push_back(start);
    if (frequency > 0 && soundMicros > 0) {
        Tone tone{frequency, start, start + std::min(soundMicros, durationMicros)};
        for (auto& sink : sinks_) sink->play(tone);
    }
    return start;
}

void Speaker::waitForRoom() {
    for (;;) {
        int64_t now = machine_.nowMicros();
        while (!pendingStarts_.empty() && pendingStarts_.front() <= now) pendingStarts_.pop_front();
        if (pendingStarts_.size() < static_cast<size_t>(kQueueCapacity)) return;
        machine_.sleepUntil(pendingStarts_.front());
    }
}

void Speaker::foreground(double frequency, int64_t durationMicros, int64_t soundMicros) {
    // Scheduled before waiting, so that it starts exactly where the one before ends: a wait
    // first would end a little late and leave a gap.
    int64_t start = schedule(frequency, durationMicros, soundMicros);
    machine_.sleepUntil(start);
}

void Speaker::note(double frequency, int64_t durationMicros, int64_t soundMicros) {
    // Queued in either mode, so that a program woken late never leaves a gap between notes;
    // a string played in the foreground waits for its last note at its end.
    waitForRoom();
    schedule(frequency, durationMicros, soundMicros);
}

void Speaker::tone(double frequency, int64_t durationMicros) {
    if (background_) {
        waitForRoom();
        schedule(frequency, durationMicros, durationMicros);
        return;
    }
    foreground(frequency, durationMicros, durationMicros);
}

void Speaker::announceEffect() {
    int64_t start = std::max(machine_.nowMicros(), queueEnd_);
    for (auto& sink : sinks_) sink->effectStarts(start);
}

void Speaker::waitUntilQuiet() { machine_.sleepUntil(queueEnd_); }

}  // namespace velmor
