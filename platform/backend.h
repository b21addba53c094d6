#pragma once
// What presents the machine to the world: a terminal, or a script in tests.
#include <cstdint>
#include <optional>

#include "platform/calendar_date.h"

namespace velmor {

class Machine;

class Backend {
public:
    virtual ~Backend() = default;
    // Microseconds since the machine started.
    virtual int64_t nowMicros() = 0;
    // Hands the machine every key that has arrived, without waiting.
    virtual void pump(Machine& machine) = 0;
    // A wait point: presents the text page, then sleeps until a key arrives or the clock reaches
    // the deadline (none: until a key). May return early; callers loop on their own condition.
    virtual void wait(Machine& machine, std::optional<int64_t> deadlineMicros) = 0;
    // True once the program has been told to stop; the next wait point then stops it. Work that
    // waits on something outside (a printer) asks this to give up the wait.
    virtual bool stopPending() { return false; }
    // The wall-clock date. It comes through the backend so that the headless machine can fix it.
    virtual CalendarDate today() { return LocalToday(); }
};

}  // namespace velmor
