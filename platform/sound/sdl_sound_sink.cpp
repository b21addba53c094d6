#include "platform/sound/sdl_sound_sink.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <span>

#include "platform/sound/quiet_stderr.h"

namespace velmor {
namespace {

constexpr int kBufferFrames = 1024;
// A callback that finds the device this far off the clock (a stall, a suspended machine)
// catches up at once instead of playing old tones late.
constexpr int kResyncDivisor = 10;  // a tenth of a second

}  // namespace

std::shared_ptr<SdlSoundSink> SdlSoundSink::Open() {
    QuietStderr quiet;
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
    SDL_AudioSpec wanted{};
    wanted.freq = SquareWaveRenderer::kSampleRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = kBufferFrames;
    wanted.callback = &SdlSoundSink::Callback;
    std::shared_ptr<SdlSoundSink> sink(new SdlSoundSink(0, wanted.freq));
    wanted.userdata = sink.get();
    SDL_AudioSpec obtained{};
    SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (device == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    sink->device_ = device;
    return sink;
}

SdlSoundSink::SdlSoundSink(uint32_t device, int sampleRate) : device_(device), renderer_(sampleRate) {}

SdlSoundSink::~SdlSoundSink() {
    if (device_ == 0) return;
    QuietStderr quiet;
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    SDL_Quit();
}

void SdlSoundSink::start(Clock::time_point origin) {
    {
        std::lock_guard lock(mutex_);
        origin_ = origin;
    }
    SDL_PauseAudioDevice(device_, 0);
}

void SdlSoundSink::play(const Tone& tone) {
    std::lock_guard lock(mutex_);
    renderer_.add(tone);
}

void SdlSoundSink::Callback(void* self, uint8_t* stream, int length) {
    static_cast<SdlSoundSink*>(self)->fill(reinterpret_cast<int16_t*>(stream),
                                           static_cast<size_t>(length) / sizeof(int16_t));
}

void SdlSoundSink::fill(int16_t* samples, size_t count) {
    std::lock_guard lock(mutex_);
    if (!origin_) {
        std::memset(samples, 0, count * sizeof(int16_t));
        return;
    }
    int64_t now = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - *origin_).count();
    int64_t justPassed = renderer_.frameAt(now) - static_cast<int64_t>(count);
    if (nextFrame_ < 0 || std::llabs(justPassed - nextFrame_) > renderer_.sampleRate() / kResyncDivisor)
        nextFrame_ = justPassed;
    renderer_.render(nextFrame_, std::span<int16_t>(samples, count));
    nextFrame_ += static_cast<int64_t>(count);
}

}  // namespace velmor
