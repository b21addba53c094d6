#include "platform/sound/square_wave.h"

#include <algorithm>
#include <cmath>

namespace velmor {
namespace {

// The integral of the wave (+1 for the first half of each cycle, -1 for the second) from its
// start to x cycles, in cycles.
double CyclesIntegral(double x) {
    double fraction = x - std::floor(x);
    return fraction < 0.5 ? fraction : 1.0 - fraction;
}

double Seconds(int64_t micros) { return static_cast<double>(micros) / 1e6; }

}  // namespace

void SquareWaveRenderer::add(const Tone& tone) {
    tones_.push_back(tone);
    lastEndMicros_ = std::max(lastEndMicros_, tone.endMicros);
}

int64_t SquareWaveRenderer::frameAt(int64_t micros) const { return micros * sampleRate_ / 1000000; }

int64_t SquareWaveRenderer::endFrame() const {
    int64_t scaled = lastEndMicros_ * sampleRate_;
    return (scaled + 999999) / 1000000;
}

// The wave's mean level over [from, to) seconds, from -1 to 1.
double SquareWaveRenderer::levelOver(double from, double to) const {
    double sum = 0;
    for (const Tone& tone : tones_) {
        double start = Seconds(tone.startMicros);
        if (start >= to) break;
        double a = std::max(from, start);
        double b = std::min(to, Seconds(tone.endMicros));
        if (b <= a || tone.frequency <= 0) continue;
        sum += (CyclesIntegral((b - start) * tone.frequency) - CyclesIntegral((a - start) * tone.frequency)) /
               tone.frequency;
    }
    return sum / (to - from);
}

void SquareWaveRenderer::render(int64_t firstFrame, std::span<int16_t> out) {
    double rate = sampleRate_;
    while (!tones_.empty() && Seconds(tones_.front().endMicros) <= static_cast<double>(firstFrame) / rate)
        tones_.pop_front();
    for (size_t i = 0; i < out.size(); ++i) {
        double from = static_cast<double>(firstFrame + static_cast<int64_t>(i)) / rate;
        double level = tones_.empty() ? 0.0 : levelOver(from, from + 1.0 / rate);
        out[i] = static_cast<int16_t>(std::lround(level * amplitude_));
    }
}

}  // namespace velmor
