#include "platform/sound/terminal_bell_sink.h"

#include <unistd.h>

namespace velmor {

void TerminalBellSink::effectStarts(int64_t startMicros) {
    if (lastBellMicros_ && startMicros - *lastBellMicros_ < kMicrosBetweenBells) return;
    lastBellMicros_ = startMicros;
    // Between two screen updates ncurses has nothing half-written, so the byte stands alone.
    const char bell = '\a';
    [[maybe_unused]] ssize_t written = write(fd_, &bell, 1);  // a bell that cannot ring is no loss
}

}  // namespace velmor
