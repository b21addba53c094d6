#pragma once
// Whatever hears the speaker: the sound device, a WAV file, silence, or a test's recorder.
#include <cstdint>
#include <vector>

namespace velmor {

// One sounding stretch of the speaker on the machine's clock.
struct Tone {
    double frequency = 0;  // Hz
    int64_t startMicros = 0;
    int64_t endMicros = 0;
    friend bool operator==(const Tone&, const Tone&) = default;
};

class SoundSink {
public:
    virtual ~SoundSink() = default;
    // Called when a tone is scheduled, never later than its start on the clock.
    virtual void play(const Tone& tone) = 0;
    // Called when a short effect (a beep, a chirp) is about to be played, with the time its
    // first tone starts. Its tones follow through play(). Tunes are not announced.
    virtual void effectStarts(int64_t /*startMicros*/) {}
};

// Keeps every tone, for tests.
class RecordingSink : public SoundSink {
public:
    void play(const Tone& tone) override { tones.push_back(tone); }
    std::vector<Tone> tones;
};

}  // namespace velmor
