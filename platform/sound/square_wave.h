#pragma once
// Renders the speaker's tones as a square wave: each output sample is the average level of the
// wave over the sample's own span of time, so that the edges fall between samples smoothly
// instead of sounding harsh, and there is silence between tones. Frame f covers the clock's
// [f / rate, (f + 1) / rate) seconds; a tone's wave starts rising at its start.
#include <cstdint>
#include <deque>
#include <span>

#include "platform/sound_sink.h"

namespace velmor {

class SquareWaveRenderer {
public:
    static constexpr int kSampleRate = 48000;
    static constexpr int16_t kAmplitude = 6000;  // a moderate volume

    explicit SquareWaveRenderer(int sampleRate = kSampleRate, int16_t amplitude = kAmplitude)
        : sampleRate_(sampleRate), amplitude_(amplitude) {}

    // Tones arrive in the order they start.
    void add(const Tone& tone);
    // Fills out with frames firstFrame, firstFrame + 1, ...; tones that end before them are forgotten.
    void render(int64_t firstFrame, std::span<int16_t> out);

    // The frame that contains the clock time.
    int64_t frameAt(int64_t micros) const;
    // The first frame after every tone so far has ended (0 when none was played).
    int64_t endFrame() const;
    int sampleRate() const { return sampleRate_; }

private:
    double levelOver(double from, double to) const;

    int sampleRate_;
    int16_t amplitude_;
    std::deque<Tone> tones_;
    int64_t lastEndMicros_ = 0;
};

}  // namespace velmor
