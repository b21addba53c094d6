#pragma once
// What hears the speaker in this run: the sound device, a WAV file (--sound-file), the
// terminal's bell for the short effects (--sound bell, or where the device cannot reach the
// user), or nothing (--sound off).
#include <chrono>
#include <memory>
#include <vector>

#include "app/command_line.h"
#include "platform/sound_sink.h"

namespace velmor {

class SdlSoundSink;
class WavFileSink;

// True when the program runs on another machine than the user's keyboard, over SSH: its
// sound device would play there. The values are SSH_CONNECTION and SSH_TTY (may be null).
bool RunsOverSsh(const char* sshConnection, const char* sshTty);

// For SoundOutput: no terminal whose bell could ring (Velmor shows its own window).
constexpr int kNoTerminal = -1;

class SoundOutput {
public:
    // Opens what the command line asks for; the bell rings on terminalFd (kNoTerminal: none).
    // Call before the
    // terminal is taken: opening the device may complain on standard error. Throws
    // SoundFileError for a file it cannot write.
    SoundOutput(const CommandLine& commandLine, bool overSsh, int terminalFd);
    ~SoundOutput();
    SoundOutput(SoundOutput&&) = default;

    // Empty when the run is silent.
    std::vector<std::shared_ptr<SoundSink>> sinks() const;
    // Starts the device, on the machine's clock that began at origin.
    void start(std::chrono::steady_clock::time_point origin);
    // Completes a sound file; false when writing it failed.
    bool finish();

private:
    std::shared_ptr<SdlSoundSink> device_;
    std::shared_ptr<WavFileSink> file_;
    std::shared_ptr<SoundSink> bell_;
};

}  // namespace velmor
