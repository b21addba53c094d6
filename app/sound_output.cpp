#include "app/sound_output.h"

#include "platform/sound/sdl_sound_sink.h"
#include "platform/sound/wav_file_sink.h"

namespace velmor {

SoundOutput::SoundOutput(const CommandLine& commandLine) {
    if (!commandLine.soundFile.empty()) {
        file_ = std::make_shared<WavFileSink>(commandLine.soundFile);
    } else if (!commandLine.noSound) {
        device_ = SdlSoundSink::Open();
    }
}

SoundOutput::~SoundOutput() = default;

std::shared_ptr<SoundSink> SoundOutput::sink() const {
    if (file_) return file_;
    return device_;
}

void SoundOutput::start(std::chrono::steady_clock::time_point origin) {
    if (device_) device_->start(origin);
}

bool SoundOutput::finish() { return file_ ? file_->finish() : true; }

}  // namespace velmor
