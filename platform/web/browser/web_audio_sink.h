#pragma once
// The speaker through the page's WebAudio: each tone rendered as the WAV file's square wave
// (the same samples, 48000 a second) and started at its own moment of the machine's clock,
// so tones that follow each other join without a gap.
#include "platform/sound_sink.h"

namespace velmor {

class WebAudioSink : public SoundSink {
public:
    void play(const Tone& tone) override;
};

}  // namespace velmor
