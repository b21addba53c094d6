/*
 * Picks the sinks that the run's speaker plays into, from the command line, whether the run is
 * over SSH and whether a terminal exists. A sound file excludes the other two. Otherwise the
 * device opens when asked for, or under Auto when the run is local. The bell is added when asked
 * for, or under Auto when no device opened. start() reaches only the device and finish() only the
 * file.
 */
#include "app/sound_output.h"

#include "platform/sound/sdl_sound_sink.h"
#include "platform/sound/terminal_bell_sink.h"
#include "platform/sound/wav_file_sink.h"

namespace velmor {
namespace {

bool Set(const char* value) { return value != nullptr && value[0] != '\0'; }

}  // namespace

bool RunsOverSsh(const char* sshConnection, const char* sshTty) { return Set(sshConnection) || Set(sshTty); }

SoundOutput::SoundOutput(const CommandLine& commandLine, bool overSsh, int terminalFd) {
    if (!commandLine.soundFile.empty()) {
        file_ = std::make_shared<WavFileSink>(commandLine.soundFile);
        return;
    }
    SoundMode mode = commandLine.sound;
    // Over SSH the device is the remote machine's: nobody at the keyboard would hear it.
    bool deviceWanted = mode == SoundMode::Device || (mode == SoundMode::Auto && !overSsh);
    if (deviceWanted) device_ = SdlSoundSink::Open();
    // Under Auto the bell depends on device_ being empty, so the device must be tried first; for
    // example, Auto over SSH opens no device and so the bell rings.
    bool bellWanted = terminalFd != kNoTerminal && (mode == SoundMode::Bell || (mode == SoundMode::Auto && !device_));
    if (bellWanted) bell_ = std::make_shared<TerminalBellSink>(terminalFd);
}

SoundOutput::~SoundOutput() = default;

std::vector<std::shared_ptr<SoundSink>> SoundOutput::sinks() const {
    std::vector<std::shared_ptr<SoundSink>> out;
    if (file_) out.push_back(file_);
    if (device_) out.push_back(device_);
    if (bell_) out.push_back(bell_);
    return out;
}

void SoundOutput::start(std::chrono::steady_clock::time_point origin) {
    if (device_) device_->start(origin);
}

bool SoundOutput::finish() { return file_ ? file_->finish() : true; }

}  // namespace velmor
