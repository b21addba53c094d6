#pragma once
// The speaker as the terminal's bell: where the sound device cannot reach the user (none
// opens, or the program runs on another machine over SSH), a short effect rings the bell of
// the user's own terminal instead, so that a refused key is still heard or seen. Tunes stay
// silent: a bell cannot play them.
#include <cstdint>
#include <optional>

#include "platform/sound_sink.h"

namespace velmor {

// Bells closer together than this merge into one: a terminal rings or flashes for each.
constexpr int64_t kMicrosBetweenBells = 250'000;

class TerminalBellSink : public SoundSink {
public:
    // Rings by writing BEL to fd (the terminal), which must outlive the sink.
    explicit TerminalBellSink(int fd) : fd_(fd) {}

    void play(const Tone&) override {}
    // One bell per effect, and none within a quarter of a second of the last.
    void effectStarts(int64_t startMicros) override;

private:
    int fd_;
    std::optional<int64_t> lastBellMicros_;
};

}  // namespace velmor
