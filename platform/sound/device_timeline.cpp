#include "platform/sound/device_timeline.h"

#include <algorithm>

namespace velmor {
namespace {

// A device this far behind the clock (a stall, a suspended machine) catches up at once instead
// of playing old tones late.
constexpr int kResyncDivisor = 2;  // half a second

}  // namespace

void DeviceTimeline::restart(std::optional<int64_t> openingToneFrame) {
    started_ = false;
    openingToneFrame_ = openingToneFrame;
}

std::optional<int64_t> DeviceTimeline::next(int64_t now, int64_t frames) {
    const int64_t latency = kLatencyBuffers * frames;
    if (!started_) {
        // Just opened: start where the tone that opened the device starts, if that has not
        // long passed, so that its beginning is not lost to the time opening took.
        nextFrame_ = openingToneFrame_ ? std::min(now - latency, *openingToneFrame_) : now - latency;
        started_ = true;
    } else if (now - nextFrame_ > sampleRate_ / kResyncDivisor) {
        nextFrame_ = now - latency;
    }
    if (nextFrame_ + frames > now) return std::nullopt;  // a tone may yet start in that stretch
    int64_t first = nextFrame_;
    nextFrame_ += frames;
    return first;
}

}  // namespace velmor
