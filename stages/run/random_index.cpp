#include "stages/run/random_index.h"

#include <chrono>
#include <cmath>

#include "platform/speaker.h"

namespace velmor {
namespace {

// Spreads the bits of the time over the whole word, so that neighbouring ticks give seeds far
// apart (the finaliser of SplitMix64).
uint64_t Spread(uint64_t x) {
    x += 0x9E3779B97F4A7C15ULL;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
    return x ^ (x >> 31);
}

}  // namespace

uint64_t TimeOfDayTicks() {
    auto now = std::chrono::system_clock::now();
    auto sinceMidnight = now - std::chrono::floor<std::chrono::days>(now);
    return static_cast<uint64_t>(std::chrono::duration<double>(sinceMidnight).count() * kTicksPerSecond);
}

double TimeMixedFractions::operator()(uint64_t time) {
    // Seeding from the time alone would restart the sequence at every tick; the previous draw
    // carries the generator's history into the new seed.
    engine_.seed(Spread(time) ^ previous_);
    previous_ = engine_();
    // The top 53 bits make an exact double in [0, 1); it never rounds up to 1.
    return static_cast<double>(previous_ >> 11) * 0x1.0p-53;
}

int RandomIndex(FractionSource& source, uint64_t time, int n) {
    double r = source(time);
    return static_cast<int>(-std::floor(-r * n));
}

}  // namespace velmor
