#pragma once
// The speaker: a bounded queue of tones on the machine's clock, played in the foreground
// (the caller waits) or in the background (the caller goes on while the queue plays).
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "platform/sound_sink.h"

namespace velmor {

class Machine;

constexpr double kTicksPerSecond = 18.2;
// Microseconds of a number of timer ticks, fractions allowed.
int64_t TicksToMicros(double ticks);

class Speaker {
public:
    static constexpr int kQueueCapacity = 32;

    explicit Speaker(Machine& machine) : machine_(machine) {}

    bool background() const { return background_; }
    void setBackground(bool on) { background_ = on; }

    // A note or rest of a music string: it lasts durationMicros, of which the first
    // soundMicros sound (frequency 0 is a rest). Queued in both modes, waiting only for room
    // in the queue; a foreground string ends with waitUntilQuiet().
    void note(double frequency, int64_t durationMicros, int64_t soundMicros);
    // A plain tone. Foreground: returns as soon as the tone has started.
    void tone(double frequency, int64_t durationMicros);
    // Says that the tones which follow make one short effect (a beep, a chirp), for the sinks
    // that can give only a sign of it, such as the terminal bell.
    void announceEffect();
    // Foreground end of a music string: returns when everything queued has ended.
    void waitUntilQuiet();

    // When the last queued tone ends (the clock's past when nothing is queued).
    int64_t queueEndMicros() const { return queueEnd_; }

    void addSink(std::shared_ptr<SoundSink> sink) { sinks_.push_back(std::move(sink)); }

private:
    int64_t schedule(double frequency, int64_t durationMicros, int64_t soundMicros);
    void waitForRoom();
    // Queued at the end of the queue, or now when it is empty; returns once it has started.
    void foreground(double frequency, int64_t durationMicros, int64_t soundMicros);

    Machine& machine_;
    bool background_ = false;
    int64_t queueEnd_ = 0;
    std::deque<int64_t> pendingStarts_;  // start times of notes not yet begun
    std::vector<std::shared_ptr<SoundSink>> sinks_;
};

}  // namespace velmor
