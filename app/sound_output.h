#pragma once
// What hears the speaker in this run: the sound device, a WAV file (--sound-file), or nothing
// (--no-sound, or no device that opens).
#include <chrono>
#include <memory>

#include "app/command_line.h"
#include "platform/sound_sink.h"

namespace velmor {

class SdlSoundSink;
class WavFileSink;

class SoundOutput {
public:
    // Opens what the command line asks for. Call before the terminal is taken: opening the
    // device may complain on standard error. Throws SoundFileError for a file it cannot write.
    explicit SoundOutput(const CommandLine& commandLine);
    ~SoundOutput();
    SoundOutput(SoundOutput&&) = default;

    // None when the run is silent.
    std::shared_ptr<SoundSink> sink() const;
    // Starts the device, on the machine's clock that began at origin.
    void start(std::chrono::steady_clock::time_point origin);
    // Completes a sound file; false when writing it failed.
    bool finish();

private:
    std::shared_ptr<SdlSoundSink> device_;
    std::shared_ptr<WavFileSink> file_;
};

}  // namespace velmor
