#pragma once
// The speaker on the sound device, through SDL2 audio. The device pulls samples from a
// callback; the callbacks render the machine's clock continuously a fixed latency behind it
// (see DeviceTimeline), so every tone sounds whole and exactly as long as the clock says.
//
// An open device keeps SDL's audio thread busy even in silence, so the device is closed
// after a couple of seconds without sound and opened again for the next tone: a program left
// waiting costs no CPU.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/sound/device_timeline.h"
#include "platform/sound/square_wave.h"
#include "platform/sound_sink.h"

namespace velmor {

// Declared only: SDL's own header stays inside platform/sound.
struct SdlAudioLibrary;

class SdlSoundSink : public SoundSink {
public:
    using Clock = std::chrono::steady_clock;

    // Loads SDL2 and opens the default sound device, with standard error quieted; none when
    // there is no device that opens (then Velmor plays silence).
    static std::shared_ptr<SdlSoundSink> Open();
    ~SdlSoundSink() override;
    SdlSoundSink(const SdlSoundSink&) = delete;
    SdlSoundSink& operator=(const SdlSoundSink&) = delete;

    // Starts sounding, with the machine's clock starting at origin.
    void start(Clock::time_point origin);
    void play(const Tone& tone) override;

private:
    SdlSoundSink(std::unique_ptr<SdlAudioLibrary> sdl, int sampleRate);
    bool openDevice();
    void closeDevice();
    void closeWhenQuiet();
    int64_t nowMicros() const;
    static void Callback(void* self, uint8_t* stream, int length);
    void fill(int16_t* samples, size_t count);

    std::unique_ptr<SdlAudioLibrary> sdl_;

    // The device, opened by play() and closed by the closer thread after a quiet spell.
    std::mutex deviceMutex_;
    std::condition_variable deviceChanged_;
    uint32_t device_ = 0;
    int64_t quietFromMicros_ = 0;  // when the last tone so far ends
    bool stopping_ = false;
    std::thread closer_;

    // What the callback reads, on SDL's audio thread.
    std::mutex renderMutex_;
    SquareWaveRenderer renderer_;
    std::optional<Clock::time_point> origin_;
    DeviceTimeline timeline_;  // which stretch of the clock each callback renders
};

}  // namespace velmor
