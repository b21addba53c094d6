#pragma once
// The speaker recorded into a WAV file (--sound-file): 16-bit mono at 48 kHz, on the machine's
// timeline from the start of the run to the end of the last tone, silences included.
#include <cstdio>
#include <stdexcept>
#include <string>

#include "platform/sound/square_wave.h"
#include "platform/sound_sink.h"

namespace velmor {

struct SoundFileError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class WavFileSink : public SoundSink {
public:
    // Creates the file at once, so that a bad name is told before the program starts;
    // throws SoundFileError.
    explicit WavFileSink(const std::string& path);
    ~WavFileSink() override;
    WavFileSink(const WavFileSink&) = delete;
    WavFileSink& operator=(const WavFileSink&) = delete;

    void play(const Tone& tone) override;
    // Writes the rest of the sound and completes the file; false when writing failed.
    // Later calls do nothing and repeat the answer.
    bool finish();

private:
    void renderUpTo(int64_t frame);
    void writeHeader(uint32_t dataBytes);

    std::string path_;
    std::FILE* file_ = nullptr;
    SquareWaveRenderer renderer_;
    int64_t written_ = 0;  // frames written so far
    bool ok_ = true;
};

}  // namespace velmor
