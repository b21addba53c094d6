// velmor-sound-bench: plays Velmor's sound into the null sink of a private PulseAudio server,
// with the machine left alone and with every core kept busy, records what the sink plays and
// reports what a listener would hear: silent gaps inside the tones (the opening tune and the
// beeps, against the exact timeline Velmor writes with --sound-file) and the delay from a key to
// its beep.
//
// Usage: velmor-sound-bench [PATH-TO-VELMOR]   (default: build/velmor)
#include <signal.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "session.h"
#include "sound_server.h"

namespace velmor::bench {
namespace {

using Millis = std::chrono::duration<double, std::milli>;

// A silence of a millisecond or more between two stretches of sound is heard as a gap.
constexpr size_t kGapFrames = kRecordRate / 1000;
// Two silences this close in length are the same silence of the timeline.
constexpr size_t kSameSilenceFrames = 3 * kRecordRate / 1000;
constexpr size_t kWavHeaderBytes = 44;
constexpr int kBeeps = 8;
// Between two beeps: long enough for each to be heard before the next key, however late, and
// short enough that the device stays open (it closes after two quiet seconds).
constexpr auto kBetweenBeeps = std::chrono::milliseconds(800);
constexpr int kBusyListenings = 5;
// A beep (0.5 timer tick) and a bit: where a beep's pieces are looked for after its start.
constexpr size_t kBeepWindowFrames = 60 * kRecordRate / 1000;

// A stretch of sound: samples [first, last] with no gap inside.
struct Stretch {
    size_t first;
    size_t last;
};

std::vector<Stretch> Stretches(const std::vector<int16_t>& samples, size_t from, size_t to) {
    std::vector<Stretch> stretches;
    for (size_t i = from; i < std::min(to, samples.size()); ++i) {
        if (samples[i] == 0) continue;
        if (!stretches.empty() && i - stretches.back().last < kGapFrames) stretches.back().last = i;
        else stretches.push_back({i, i});
    }
    return stretches;
}

std::vector<size_t> Silences(const std::vector<Stretch>& stretches) {
    std::vector<size_t> silences;
    for (size_t n = 1; n < stretches.size(); ++n) silences.push_back(stretches[n].first - stretches[n - 1].last - 1);
    return silences;
}

double FramesToMillis(size_t frames) { return 1000.0 * static_cast<double>(frames) / kRecordRate; }

// The opening tune as the timeline has it: its stretches of sound.
std::vector<Stretch> ExactTune(const std::string& binary) {
    pty::TempDir dir;
    std::string wav = dir.path() + "/tune.wav";
    {
        BenchSession velmor({binary, "--first-name", "Bench", "--sound-file", wav}, dir.path());
        velmor.settle();  // the tune has played when the main menu waits
        velmor.terminal().signal(SIGTERM);
        velmor.terminal().waitForExit();
    }
    std::ifstream in(wav, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), {}};
    if (bytes.size() <= kWavHeaderBytes) throw std::runtime_error("no sound file from " + binary);
    std::vector<int16_t> samples;
    for (size_t i = kWavHeaderBytes; i + 1 < bytes.size(); i += 2)
        samples.push_back(static_cast<int16_t>(static_cast<uint8_t>(bytes[i]) | (bytes[i + 1] << 8)));
    return Stretches(samples, 0, samples.size());
}

// What a listener heard in one run.
struct Heard {
    double tuneMillis = 0;
    int gaps = 0;  // silences inside the tune or a beep that the timeline does not have
    double longestGapMillis = 0;
    std::vector<double> beepDelaysMillis;
    int beepsMissing = 0;  // not heard before the next key
};

// The silences heard that the timeline does not have: each of the timeline's own is matched
// with the heard one closest in length.
std::vector<size_t> ExtraSilences(std::vector<size_t> heard, const std::vector<size_t>& exact) {
    for (size_t silence : exact) {
        auto closest = std::min_element(heard.begin(), heard.end(), [silence](size_t a, size_t b) {
            return std::max(a, silence) - std::min(a, silence) < std::max(b, silence) - std::min(b, silence);
        });
        if (closest != heard.end() && std::max(*closest, silence) - std::min(*closest, silence) <= kSameSilenceFrames)
            heard.erase(closest);
    }
    return heard;
}

void CountGaps(Heard& heard, const std::vector<size_t>& gaps) {
    heard.gaps += static_cast<int>(gaps.size());
    for (size_t gap : gaps) heard.longestGapMillis = std::max(heard.longestGapMillis, FramesToMillis(gap));
}

void HearTheTune(Heard& heard, const std::vector<int16_t>& samples, const std::vector<Stretch>& exact) {
    auto first = std::find_if(samples.begin(), samples.end(), [](int16_t s) { return s != 0; });
    if (first == samples.end()) throw std::runtime_error("the sink played nothing");
    size_t start = static_cast<size_t>(first - samples.begin());
    size_t exactSpan = exact.back().last - exact.front().first;
    // The tune, late as it may come, but well before the first beep.
    std::vector<Stretch> tune = Stretches(samples, start, start + exactSpan * 3 / 2);
    heard.tuneMillis = FramesToMillis(tune.back().last - tune.front().first + 1);
    CountGaps(heard, ExtraSilences(Silences(tune), Silences(exact)));
}

// Each beep: when its first sound was played after its key was sent, and whether it came whole.
void HearTheBeeps(Heard& heard, const SinkRecording& recording, const std::vector<Clock::time_point>& keys) {
    const std::vector<int16_t>& samples = recording.samples();
    size_t from = 0;
    for (Clock::time_point key : keys) {
        while (from < samples.size() && recording.timeOf(from) < key) ++from;
        while (from < samples.size() && samples[from] == 0) ++from;
        if (from == samples.size() || recording.timeOf(from) >= key + kBetweenBeeps) {
            ++heard.beepsMissing;
            continue;
        }
        heard.beepDelaysMillis.push_back(Millis(recording.timeOf(from) - key).count());
        CountGaps(heard, Silences(Stretches(samples, from, from + kBeepWindowFrames)));  // one tone pair: no silence
        from += kBeepWindowFrames;
    }
}

Heard Listen(const std::string& binary, const PrivateSoundServer& server, const std::vector<Stretch>& exactTune,
             bool busy) {
    std::optional<BusyCores> load;
    if (busy) load.emplace();
    pty::TempDir dir;
    SinkRecording recording(server);
    recording.waitUntilRecording();
    std::vector<Clock::time_point> keys;
    {
        BenchSession velmor({binary, "--first-name", "Bench", "--sound", "device"}, dir.path(),
                            {"PULSE_SERVER=" + server.address(), "SDL_AUDIODRIVER=pulseaudio"});
        velmor.settle();              // the tune has played
        velmor.terminal().send("Q");  // the quit question, which beeps at a key it does not take
        velmor.settle();
        for (int beep = 0; beep < kBeeps; ++beep) {
            std::this_thread::sleep_for(kBetweenBeeps);
            keys.push_back(Clock::now());
            velmor.terminal().send("x");
        }
        std::this_thread::sleep_for(2 * kBetweenBeeps);
        velmor.terminal().signal(SIGTERM);
        velmor.terminal().waitForExit();
    }
    recording.stop();
    Heard heard;
    HearTheTune(heard, recording.samples(), exactTune);
    HearTheBeeps(heard, recording, keys);
    return heard;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

double Longest(const std::vector<double>& values) {
    return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
}

void Row(const char* what, const Heard& heard) {
    std::printf("%-30s %10.1f %6d %12.1f %14.1f %10.1f", what, heard.tuneMillis, heard.gaps, heard.longestGapMillis,
                Median(heard.beepDelaysMillis), Longest(heard.beepDelaysMillis));
    if (heard.beepsMissing > 0) std::printf("   %d beep(s) not heard", heard.beepsMissing);
    std::printf("\n");
}

}  // namespace
}  // namespace velmor::bench

int main(int argc, char** argv) {
    using namespace velmor::bench;
    std::string binary = std::filesystem::absolute(argc > 1 ? argv[1] : "build/velmor").string();
    try {
        std::printf("Velmor's sound on the null sink of a private PulseAudio server: %s\n\n", binary.c_str());
        std::vector<Stretch> exact = ExactTune(binary);
        std::printf("%-30s %10s %6s %12s %14s %10s\n", "", "tune, ms", "gaps", "longest, ms", "beep delay, ms",
                    "worst, ms");
        std::printf("%-30s %10.1f %6s %12s %14s %10s\n", "the timeline (--sound-file)",
                    FramesToMillis(exact.back().last - exact.front().first + 1), "0", "", "", "");
        std::fflush(stdout);
        PrivateSoundServer server;
        Row("left alone", Listen(binary, server, exact, false));
        std::fflush(stdout);
        int gaps = 0;
        for (int run = 1; run <= kBusyListenings; ++run) {
            Heard heard = Listen(binary, server, exact, true);
            gaps += heard.gaps + heard.beepsMissing;
            std::string what = "every core busy, run " + std::to_string(run);
            Row(what.c_str(), heard);
            std::fflush(stdout);
        }
        std::printf("\n%s\n", gaps == 0 ? "Every tone whole under load." : "Gaps under load: MISSED.");
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "velmor-sound-bench: %s\n", error.what());
        return 1;
    }
}
