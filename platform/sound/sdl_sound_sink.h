#pragma once
// The speaker on the sound device, through SDL2 audio. The device pulls samples from a
// callback, about one buffer ahead of the ear; each callback renders the stretch of the
// machine's clock that has just passed, so a tone scheduled up to that moment is never cut,
// and every tone sounds exactly as long as the clock says, a buffer or two late.
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>

#include "platform/sound/square_wave.h"
#include "platform/sound_sink.h"

namespace velmor {

class SdlSoundSink : public SoundSink {
public:
    using Clock = std::chrono::steady_clock;

    // Opens the default sound device, with standard error quieted; none when there is no
    // device that opens (then Velmor plays silence).
    static std::shared_ptr<SdlSoundSink> Open();
    ~SdlSoundSink() override;
    SdlSoundSink(const SdlSoundSink&) = delete;
    SdlSoundSink& operator=(const SdlSoundSink&) = delete;

    // Starts sounding, with the machine's clock starting at origin.
    void start(Clock::time_point origin);
    void play(const Tone& tone) override;

private:
    explicit SdlSoundSink(uint32_t device, int sampleRate);
    static void Callback(void* self, uint8_t* stream, int length);
    void fill(int16_t* samples, size_t count);

    uint32_t device_;
    std::mutex mutex_;  // the callback runs on SDL's audio thread
    SquareWaveRenderer renderer_;
    std::optional<Clock::time_point> origin_;
    int64_t nextFrame_ = -1;  // the clock frame the next callback renders first
};

}  // namespace velmor
