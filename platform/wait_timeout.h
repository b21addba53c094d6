#pragma once
// How long a backend may sleep at a wait point before the clock's next deadline.
#include <climits>
#include <cstdint>
#include <optional>

namespace velmor {

// Milliseconds until the deadline, for poll() and SDL's event wait: -1 without a deadline (sleep
// until something arrives), 0 once it has passed.
inline int WaitTimeoutMillis(std::optional<int64_t> deadlineMicros, int64_t nowMicros) {
    if (!deadlineMicros) return -1;
    int64_t left = *deadlineMicros - nowMicros;
    if (left <= 0) return 0;
    int64_t millis = (left + 999) / 1000;  // rounded up: waking early would only wake again
    return millis > INT_MAX ? INT_MAX : static_cast<int>(millis);
}

}  // namespace velmor
