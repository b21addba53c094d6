#include "platform/sound/sdl_sound_sink.h"

#include <algorithm>
#include <cstring>
#include <span>

#include "platform/sound/quiet_stderr.h"
#include "platform/sound/sdl_audio_library.h"

namespace velmor {
namespace {

// The device's buffer: what it plays on while SDL's audio thread waits for its turn. With every
// core busy that thread is now and then held up for longer than 1024 frames (21 ms) last, and the
// device ran dry: gaps of 4.5 to 21 ms in the tones. 2048 frames (43 ms) ride out such waits; the
// delay before a sound grows from about 40 to about 80 ms (bench/sound_bench.cpp measures both).
constexpr int kBufferFrames = 2048;
// How long the device stays open after the last tone has ended.
constexpr int64_t kQuietBeforeClosingMicros = 2000000;

}  // namespace

std::shared_ptr<SdlSoundSink> SdlSoundSink::Open() {
    QuietStderr quiet;
    std::unique_ptr<SdlAudioLibrary> sdl = SdlAudioLibrary::Load();
    if (!sdl) return nullptr;
    sdl->SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (sdl->InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
    std::shared_ptr<SdlSoundSink> sink(new SdlSoundSink(std::move(sdl), SquareWaveRenderer::kSampleRate));
    if (!sink->openDevice()) return nullptr;  // the destructor shuts SDL's audio down again
    return sink;
}

SdlSoundSink::SdlSoundSink(std::unique_ptr<SdlAudioLibrary> sdl, int sampleRate)
    : sdl_(std::move(sdl)), renderer_(sampleRate), timeline_(sampleRate) {}

SdlSoundSink::~SdlSoundSink() {
    {
        std::lock_guard lock(deviceMutex_);
        stopping_ = true;
    }
    deviceChanged_.notify_all();
    if (closer_.joinable()) closer_.join();
    QuietStderr quiet;
    closeDevice();
    sdl_->QuitSubSystem(SDL_INIT_AUDIO);
    sdl_->Quit();
}

// With deviceMutex_ held (or before the closer runs).
bool SdlSoundSink::openDevice() {
    SDL_AudioSpec wanted{};
    wanted.freq = renderer_.sampleRate();
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = kBufferFrames;
    wanted.callback = &SdlSoundSink::Callback;
    wanted.userdata = this;
    SDL_AudioSpec obtained{};
    device_ = sdl_->OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (device_ != 0 && origin_) sdl_->PauseAudioDevice(device_, 0);
    return device_ != 0;
}

// With deviceMutex_ held (or once the closer has ended).
void SdlSoundSink::closeDevice() {
    if (device_ == 0) return;
    sdl_->CloseAudioDevice(device_);
    device_ = 0;
    std::lock_guard lock(renderMutex_);
    timeline_.restart();
}

int64_t SdlSoundSink::nowMicros() const {
    return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - *origin_).count();
}

void SdlSoundSink::start(Clock::time_point origin) {
    {
        std::lock_guard lock(renderMutex_);
        origin_ = origin;
    }
    std::lock_guard lock(deviceMutex_);
    if (device_ != 0) sdl_->PauseAudioDevice(device_, 0);
    closer_ = std::thread([this] { closeWhenQuiet(); });
}

void SdlSoundSink::play(const Tone& tone) {
    {
        std::lock_guard lock(renderMutex_);
        renderer_.add(tone);
    }
    std::lock_guard lock(deviceMutex_);
    quietFromMicros_ = std::max(quietFromMicros_, tone.endMicros);
    if (device_ == 0 && origin_) {
        {
            std::lock_guard render(renderMutex_);
            timeline_.restart(renderer_.frameAt(tone.startMicros));
        }
        QuietStderr quiet;
        openDevice();
    }
    deviceChanged_.notify_all();
}

void SdlSoundSink::closeWhenQuiet() {
    std::unique_lock lock(deviceMutex_);
    while (!stopping_) {
        if (device_ == 0) {
            deviceChanged_.wait(lock);
            continue;
        }
        int64_t closeAt = quietFromMicros_ + kQuietBeforeClosingMicros;
        int64_t left = closeAt - nowMicros();
        if (left <= 0) {
            QuietStderr quiet;
            closeDevice();
            continue;
        }
        deviceChanged_.wait_for(lock, std::chrono::microseconds(left));
    }
}

void SdlSoundSink::Callback(void* self, uint8_t* stream, int length) {
    static_cast<SdlSoundSink*>(self)->fill(reinterpret_cast<int16_t*>(stream),
                                           static_cast<size_t>(length) / sizeof(int16_t));
}

void SdlSoundSink::fill(int16_t* samples, size_t count) {
    std::lock_guard lock(renderMutex_);
    std::optional<int64_t> first;
    if (origin_) first = timeline_.next(renderer_.frameAt(nowMicros()), static_cast<int64_t>(count));
    if (!first) {
        std::memset(samples, 0, count * sizeof(int16_t));
        return;
    }
    renderer_.render(*first, std::span<int16_t>(samples, count));
}

}  // namespace velmor
