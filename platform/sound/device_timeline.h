#pragma once
// Which stretch of the machine's clock each callback of a sound device renders. The stretches
// follow each other without a gap or an overlap, a fixed latency behind the clock, so that
// every tone has been scheduled before its stretch is rendered (a tone is scheduled no later
// than its start) and sounds whole. A device that asks further ahead, as many do when they
// open and fill their buffers, gets silence until the clock has moved on: the delay grows
// then, once, to what the device buffers, and stays.
#include <cstdint>
#include <optional>

namespace velmor {

class DeviceTimeline {
public:
    // The device plays the clock this many of its buffers late: one for the stretch a callback
    // renders, one for callbacks that come a little early.
    static constexpr int64_t kLatencyBuffers = 2;

    explicit DeviceTimeline(int sampleRate) : sampleRate_(sampleRate) {}

    // The device has opened (again); the tone that opened it starts at that clock frame.
    void restart(std::optional<int64_t> openingToneFrame = std::nullopt);
    // The first clock frame for a callback of `frames` frames made at clock frame `now`; none
    // when the callback is to play silence.
    std::optional<int64_t> next(int64_t now, int64_t frames);

private:
    int sampleRate_;
    bool started_ = false;
    std::optional<int64_t> openingToneFrame_;
    int64_t nextFrame_ = 0;
};

}  // namespace velmor
