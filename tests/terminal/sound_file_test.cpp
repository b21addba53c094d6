// The sound written by the real program with --sound-file, analysed note by note: the opening
// tune, then the sound effect of the question at quitting.
#include <sys/wait.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include "support/read_file.h"
#include "velmor_fixture.h"

namespace velmor::pty {
namespace {

constexpr int kRate = 48000;
// At tempo 200 a sixty-fourth note lasts 240 / (200 * 64) s = 7.5 steps of 1/400 s, counted
// as 7: 17.5 ms, 840 frames. The dotted eighth rest lasts 60 * 3/2 = 90 steps, 225 ms.
constexpr int kNoteFrames = 840;
constexpr double kRestSeconds = 0.225;

// The opening tune's notes as (octave, semitone from C), in the order played.
struct Note {
    int octave;
    int semitone;
};
std::vector<Note> Run(int octave, int from, int to) {
    std::vector<Note> out;
    for (int s = from; from <= to ? s <= to : s >= to; s += from <= to ? 1 : -1) out.push_back({octave, s});
    return out;
}
std::vector<Note> Concat(std::initializer_list<std::vector<Note>> parts) {
    std::vector<Note> out;
    for (const auto& part : parts) out.insert(out.end(), part.begin(), part.end());
    return out;
}
const std::vector<Note> kBeforeRest = Concat({Run(4, 1, 11), Run(5, 0, 5)});
const std::vector<Note> kAfterRest = Concat({Run(4, 1, 11), Run(5, 0, 5), Run(5, 5, 0), Run(4, 11, 7), Run(4, 7, 1)});

// Octave 6 from C; octave n is that divided by 2^(6 - n), rounded halves up.
double Frequency(const Note& note) {
    constexpr double kOctave6[12] = {4186, 4435, 4699, 4978, 5274, 5588, 5920, 6272, 6645, 7040, 7459, 7902};
    return std::floor(kOctave6[note.semitone] / std::pow(2, 6 - note.octave) + 0.5);
}

std::vector<int16_t> ReadWavSamples(const std::string& path) {
    std::string bytes = test::ReadFileBytes(path);
    std::vector<uint8_t> b(bytes.begin(), bytes.end());
    std::vector<int16_t> samples;
    if (b.size() < 44 || std::string(b.begin(), b.begin() + 4) != "RIFF") return samples;
    for (size_t i = 44; i + 1 < b.size(); i += 2) samples.push_back(static_cast<int16_t>(b[i] | (b[i + 1] << 8)));
    return samples;
}

// Stretches of sound, [first, end) frames, split where at least three samples are silent.
std::vector<std::pair<size_t, size_t>> SoundingStretches(const std::vector<int16_t>& s) {
    std::vector<std::pair<size_t, size_t>> out;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && s[i] == 0) ++i;
        if (i == s.size()) break;
        size_t start = i;
        size_t zeros = 0;
        while (i < s.size() && zeros < 3) zeros = s[i++] == 0 ? zeros + 1 : 0;
        out.push_back({start, zeros >= 3 ? i - 3 : i});
    }
    return out;
}

// The pitch of a stretch from its rising zero crossings, placed between samples.
double Pitch(const std::vector<int16_t>& s, size_t from, size_t to) {
    double first = -1, last = -1;
    int rises = 0;
    for (size_t i = from + 1; i < to; ++i) {
        if (s[i - 1] < 0 && s[i] >= 0) {
            double at = static_cast<double>(i - 1) + static_cast<double>(-s[i - 1]) / (s[i] - s[i - 1]);
            if (first < 0) first = at;
            last = at;
            ++rises;
        }
    }
    return rises < 2 ? 0 : (rises - 1) * kRate / (last - first);
}

// Splits stretches into phrases separated by more than half a second of silence.
std::vector<std::vector<std::pair<size_t, size_t>>> Phrases(const std::vector<std::pair<size_t, size_t>>& stretches) {
    std::vector<std::vector<std::pair<size_t, size_t>>> out;
    for (const auto& stretch : stretches) {
        if (out.empty() || stretch.first - out.back().back().second > kRate / 2) out.emplace_back();
        out.back().push_back(stretch);
    }
    return out;
}

// What the sound device's driver wrote: 16-bit samples in the machine's order.
std::vector<int16_t> ReadRawSamples(const std::string& path) {
    std::string b = test::ReadFileBytes(path);
    std::vector<int16_t> samples(b.size() / sizeof(int16_t));
    std::memcpy(samples.data(), b.data(), samples.size() * sizeof(int16_t));
    return samples;
}

using Stretches = std::vector<std::pair<size_t, size_t>>;

// The sound effect of the question at quitting: 300 Hz for 1 tick, 1200 Hz for 2, 900 Hz for 3
// (a tick is 1/18.2 s), one tone straight after the other.
void ExpectSoundEffect(const std::vector<int16_t>& samples, const Stretches& effect) {
    ASSERT_EQ(effect.size(), 1u) << "the three tones join without a gap";
    const double kTickFrames = kRate / 18.2;
    auto [effectFrom, effectTo] = effect[0];
    // Partly covered samples at either end count whole.
    EXPECT_NEAR(double(effectTo - effectFrom), 6 * kTickFrames, 2.5);
    struct EffectTone {
        double frequency, fromTick, toTick;
    };
    const EffectTone kEffect[3] = {{300, 0, 1}, {1200, 1, 3}, {900, 3, 6}};
    constexpr size_t kEdgeFrames = 10;  // the pitch is measured away from where tones meet
    for (const EffectTone& tone : kEffect) {
        size_t from = effectFrom + static_cast<size_t>(tone.fromTick * kTickFrames) + kEdgeFrames;
        size_t to = effectFrom + static_cast<size_t>(tone.toTick * kTickFrames) - kEdgeFrames;
        EXPECT_NEAR(Pitch(samples, from, to), tone.frequency, tone.frequency * 0.01) << tone.frequency << " Hz";
    }
}

// The opening tune, every note whole and the notes joined.
void ExpectOpeningTune(const std::vector<int16_t>& samples, const Stretches& stretches) {
    // Notes follow each other as soon as the clock allows; each sounds exactly its length.
    std::vector<std::pair<size_t, size_t>> notes;
    for (auto [from, to] : stretches) {
        size_t count = std::max<size_t>(1, static_cast<size_t>(std::lround(double(to - from) / kNoteFrames)));
        EXPECT_NEAR(double(to - from), double(count * kNoteFrames), 2.0 * count) << "stretch at frame " << from;
        for (size_t k = 0; k < count; ++k) notes.push_back({from + k * kNoteFrames, from + (k + 1) * kNoteFrames});
    }
    ASSERT_EQ(notes.size(), kBeforeRest.size() + kAfterRest.size());

    std::vector<Note> expected = Concat({kBeforeRest, kAfterRest});
    for (size_t i = 0; i < notes.size(); ++i) {
        double want = Frequency(expected[i]);
        EXPECT_NEAR(Pitch(samples, notes[i].first, notes[i].second), want, want * 0.01) << "note " << i + 1;
    }
    double rest = double(notes[kBeforeRest.size()].first - notes[kBeforeRest.size() - 1].second) / kRate;
    EXPECT_GE(rest, kRestSeconds);
    EXPECT_LT(rest, kRestSeconds + 0.2);
    double length = double(notes.back().second - notes.front().first) / kRate;
    EXPECT_GE(length, (notes.size() * kNoteFrames) / double(kRate) + kRestSeconds);  // 1.135 s
    EXPECT_LT(length, 1.135 + 0.5);
    // The notes join: two stretches of sound, one either side of the rest, where a program that
    // waited for each note to end left a gap after nearly every one. A machine too busy to run
    // the program for a whole note may still split the tune once or twice.
    EXPECT_LE(stretches.size(), 4u) << "the notes join without gaps";
}

TEST_F(VelmorTest, TheOpeningTuneAndTheSoundEffectInASoundFile) {
    startVelmor({"--sound-file", "tune.wav"});
    press("Q");
    terminal->send("Y");
    auto status = terminal->waitForExit();
    ASSERT_TRUE(status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0);

    std::vector<int16_t> samples = ReadWavSamples(home.path() + "/tune.wav");
    auto all = SoundingStretches(samples);
    auto phrases = Phrases(all);
    ASSERT_EQ(phrases.size(), 2u);
    ExpectOpeningTune(samples, phrases[0]);
    ExpectSoundEffect(samples, phrases[1]);
    EXPECT_GE(samples.size(), all.back().second);
    EXPECT_LE(samples.size(), all.back().second + 2) << "the file goes on after the last sound";
}

TEST_F(VelmorTest, TheSoundDeviceSoundsEveryToneWhole) {
    // SDL's disk driver stands in for a sound card, writing what it is given to a file at the
    // pace a device would take it; each time the device opens, the file starts again.
    std::string device = home.path() + "/device.raw";
    startVelmor({}, {"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + device});
    auto closed = [&] { return SoundDeviceThreads(terminal->pid()) == 0; };
    ASSERT_TRUE(terminal->waitUntil(closed)) << "the device closes after the tune";
    std::vector<int16_t> tune = ReadRawSamples(device);
    auto tunePhrases = Phrases(SoundingStretches(tune));
    ASSERT_EQ(tunePhrases.size(), 1u);
    ExpectOpeningTune(tune, tunePhrases[0]);

    press("Q");
    ASSERT_TRUE(terminal->waitUntil(closed)) << "the device closes after the sound effect";
    std::vector<int16_t> effect = ReadRawSamples(device);
    auto effectPhrases = Phrases(SoundingStretches(effect));
    ASSERT_EQ(effectPhrases.size(), 1u);
    ExpectSoundEffect(effect, effectPhrases[0]);

    terminal->send("Y");
    auto status = terminal->waitForExit();
    ASSERT_TRUE(status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << stderrText();
}

}  // namespace
}  // namespace velmor::pty
