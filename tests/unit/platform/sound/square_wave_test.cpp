/*
 * Checks the renderer that turns tones, given as a frequency with a start and end time in
 * microseconds, into 16-bit samples at 48 kHz. Tones are added first; render then fills a buffer
 * from a given clock frame. frameAt turns microseconds into frames, and endFrame reports the frame
 * where the last tone ends. The tests cover silence outside tones, full levels on sample-aligned
 * edges and averaged levels across an edge. They also check pitch, balance, and that rendering in
 * small pieces matches one whole render.
 */
#include "platform/sound/square_wave.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace velmor {
namespace {

constexpr int kRate = 48000;
constexpr int16_t kA = SquareWaveRenderer::kAmplitude;

// Allocates `count` samples and has the renderer fill them starting at clock frame `first`.
std::vector<int16_t> Render(SquareWaveRenderer& renderer, int64_t first, size_t count) {
    std::vector<int16_t> out(count);
    renderer.render(first, out);
    return out;
}

TEST(SquareWave, SilenceAroundATone) {
    SquareWaveRenderer r;
    r.add({1000, 100000, 200000});  // 0.1 s to 0.2 s
    // 14400 frames is 0.3 s. The tone covers frames 4800 (0.1 s × 48000) to 9600 (0.2 s × 48000),
    // so everything before and after must be exactly zero.
    auto samples = Render(r, 0, 14400);
    for (int i = 0; i < 4800; ++i) ASSERT_EQ(samples[i], 0) << i;
    for (int i = 9600; i < 14400; ++i) ASSERT_EQ(samples[i], 0) << i;
    EXPECT_EQ(r.endFrame(), 9600);
}

TEST(SquareWave, EdgesOnSampleBoundariesGiveFullLevels) {
    SquareWaveRenderer r;
    // At 48000 frames a second, a 1000 Hz tone lasts 48 frames a cycle, and its edges fall exactly
    // on sample boundaries.
    r.add({1000, 0, 10000});  // 48 samples a cycle: 24 high, 24 low
    auto samples = Render(r, 0, 480);
    for (int i = 0; i < 480; ++i) ASSERT_EQ(samples[i], (i % 48) < 24 ? kA : -kA) << i;
}

TEST(SquareWave, ASampleAcrossAnEdgeTakesTheAverageLevel) {
    SquareWaveRenderer r;
    r.add({1000, 10, 10000});  // starts 10 us into the first sample (which lasts 20.83 us)
    auto samples = Render(r, 0, 60);
    // A sample lasts 1e6 / 48000 ≈ 20.83 us. The first 10 us are silent, so the level is kA × (1 −
    // 10 / 20.83), about 0.52 kA.
    EXPECT_NEAR(samples[0], kA * (1.0 - 10 / (1e6 / kRate)), 1.0);
    EXPECT_EQ(samples[1], kA);
    // The fall comes 500 us after the start, 10 us into sample 24.
    EXPECT_NEAR(samples[24], kA * (2 * (10 / (1e6 / kRate)) - 1), 1.0);
    EXPECT_EQ(samples[25], -kA);
}

TEST(SquareWave, PitchAndBalance) {
    for (double frequency : {262.0, 440.0, 700.0, 1109.0, 7902.0}) {
        SquareWaveRenderer r;
        r.add({frequency, 0, 1000000});
        auto samples = Render(r, 0, kRate);
        int rises = 0;
        double sum = 0;
        // Counting rises from negative to non-negative over one second gives the cycle count,
        // which must match the frequency within 1.5.
        for (int i = 1; i < kRate; ++i) {
            rises += samples[i - 1] < 0 && samples[i] >= 0;
            sum += samples[i];
        }
        EXPECT_NEAR(rises, frequency, 1.5) << frequency;
        EXPECT_LT(std::abs(sum / kRate), kA * 0.01) << frequency;  // no offset: the wave is balanced
        for (int16_t s : samples) ASSERT_LE(std::abs(s), kA);
    }
}

TEST(SquareWave, RenderingInPiecesGivesTheSameSound) {
    SquareWaveRenderer whole;
    SquareWaveRenderer pieces;
    for (auto* r : {&whole, &pieces}) {
        r->add({880, 1000, 30000});
        r->add({300, 30000, 41000});
        r->add({1200, 55000, 60000});
    }
    auto expected = Render(whole, 0, 3000);
    std::vector<int16_t> got;
    // Steps of 7 don't divide 3000, so the last piece is 4 samples. Piece boundaries land inside
    // tones and on edges, so the output must not depend on where a render call starts.
    for (int64_t first = 0; first < 3000; first += 7) {
        auto part = Render(pieces, first, static_cast<size_t>(std::min<int64_t>(7, 3000 - first)));
        got.insert(got.end(), part.begin(), part.end());
    }
    EXPECT_EQ(got, expected);
}

TEST(SquareWave, FramesOfTheClock) {
    SquareWaveRenderer r;
    EXPECT_EQ(r.frameAt(0), 0);
    EXPECT_EQ(r.frameAt(1000000), kRate);
    // 20 us is 0.96 of a frame and rounds down to 0; 21 us is 1.008 frames and gives 1.
    EXPECT_EQ(r.frameAt(20), 0);
    EXPECT_EQ(r.frameAt(21), 1);
    EXPECT_EQ(r.endFrame(), 0);
    r.add({500, 0, 1});
    EXPECT_EQ(r.endFrame(), 1);  // the frame in which the tone ends is kept whole
}

}  // namespace
}  // namespace velmor
