// Which stretch of the clock a sound device's callbacks render: never a stretch in which a tone
// may still be scheduled, without gaps or repeats, a constant delay behind the clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/sound/device_timeline.h"

namespace velmor {
namespace {

constexpr int kRate = 48000;
constexpr int64_t kFrames = 1024;    // one device buffer
constexpr int64_t kOpened = 100000;  // the clock frame at which the device opens

// A device that takes `burst` buffers at once when it opens, then one each time the ear has
// used one: callback k is made at clock frame `calls[k]` and heard from `heard[k]` on.
struct Device {
    std::vector<int64_t> calls, heard;
};
Device BufferingDevice(int burst, int steadyCalls) {
    Device device;
    for (int k = 0; k < burst + steadyCalls; ++k) {
        device.calls.push_back(kOpened + std::max(0, k - burst + 1) * kFrames);
        device.heard.push_back(kOpened + k * kFrames);
    }
    return device;
}

TEST(DeviceTimeline, ADeviceThatBuffersAheadHearsEveryToneWholeAfterAConstantDelay) {
    for (int burst : {1, 2, 4, 8}) {
        SCOPED_TRACE("a device that takes " + std::to_string(burst) + " buffers on opening");
        Device device = BufferingDevice(burst, 40);
        DeviceTimeline timeline(kRate);
        timeline.restart(kOpened);  // the tone that opened the device starts now
        std::optional<int64_t> expectedFirst, delay;
        for (size_t k = 0; k < device.calls.size(); ++k) {
            std::optional<int64_t> first = timeline.next(device.calls[k], kFrames);
            if (!first) continue;  // silence
            // A tone is scheduled no later than its start: a stretch reaching past the
            // callback's moment could leave out the beginning of a tone scheduled just after.
            EXPECT_LE(*first + kFrames, device.calls[k]) << "callback " << k;
            if (expectedFirst) {
                EXPECT_EQ(*first, *expectedFirst) << "callback " << k << ": a gap or a repeat";
            }
            expectedFirst = *first + kFrames;
            if (k >= static_cast<size_t>(burst)) {
                int64_t heardLate = device.heard[k] - *first;
                if (delay) {
                    EXPECT_EQ(heardLate, *delay) << "callback " << k;
                }
                delay = heardLate;
            }
        }
        ASSERT_TRUE(delay);
        EXPECT_LE(*delay, (burst + DeviceTimeline::kLatencyBuffers) * kFrames)
            << "what the device buffers, and the latency";
        ASSERT_TRUE(expectedFirst);
        EXPECT_GT(*expectedFirst, kOpened + 30 * kFrames) << "it keeps up with the clock";
    }
}

TEST(DeviceTimeline, OpeningStartsWithTheToneThatOpenedTheDeviceAndAStallIsCaughtUp) {
    DeviceTimeline timeline(kRate);
    // Opening took a tenth of a second: the tone that opened the device still starts whole.
    timeline.restart(kOpened - kRate / 10);
    EXPECT_EQ(timeline.next(kOpened, kFrames), kOpened - kRate / 10);
    // A second-long stall: the device goes on from just behind the clock, old tones left out.
    int64_t afterStall = kOpened + kRate;
    std::optional<int64_t> first = timeline.next(afterStall, kFrames);
    ASSERT_TRUE(first);
    EXPECT_EQ(*first, afterStall - DeviceTimeline::kLatencyBuffers * kFrames);
    // Closed and opened again without a tone: it starts a fixed latency behind.
    timeline.restart();
    EXPECT_EQ(timeline.next(kOpened, kFrames), kOpened - DeviceTimeline::kLatencyBuffers * kFrames);
}

}  // namespace
}  // namespace velmor
