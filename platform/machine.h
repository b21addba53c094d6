#pragma once
// The machine that stands in for the PC: text page, cursor, border, keyboard, clock and speaker.
// Everything above it draws and reads through it; a backend presents it.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

#include "platform/backend.h"
#include "platform/key.h"
#include "platform/speaker.h"
#include "platform/text_page.h"

namespace velmor {

class Machine {
public:
    static constexpr size_t kKeyCapacity = 8192;

    explicit Machine(std::unique_ptr<Backend> backend);

    TextPage page;
    Cursor cursor;
    uint8_t border = 0;

    // --- keyboard ---
    // True when a key waits in the queue (keys that have arrived are taken in first).
    bool keyWaiting();
    // The next waiting key, without waiting.
    std::optional<Key> pollKey();
    // Throws away every waiting key.
    void flushKeys();
    // Called by backends for every key that arrives. A key filter may take it out of the stream.
    void keyArrived(Key key);
    // While set, every arriving key passes through the filter first; true means "taken".
    void setKeyFilter(std::function<bool(Key)> filter) { keyFilter_ = std::move(filter); }
    // The burst the key taken last came in, counted from 1; 0 before any. A key that arrives
    // while none waits begins a burst; keys arriving while others still wait (a pasted block,
    // keys typed while the program was busy) join it.
    uint64_t burstOfLastKey() const { return burstOfLastKey_; }

    // --- clock ---
    int64_t nowMicros() { return backend_->nowMicros(); }
    CalendarDate today() { return backend_->today(); }
    // The tick counter, 18.2 ticks a second.
    uint32_t ticks();
    // The clock time at which the tick counter reaches `tick`.
    static int64_t microsOfTick(uint64_t tick);

    // --- wait points ---
    // Sleeps until a key arrives or the deadline passes; may return early.
    void wait(std::optional<int64_t> deadlineMicros);
    // Sleeps until the clock reaches the deadline; keys arriving meanwhile stay queued.
    void sleepUntil(int64_t deadlineMicros);
    // Run at every wait point before sleeping (the pop-up help is served here).
    void setWaitHook(std::function<void()> hook) { waitHook_ = std::move(hook); }

    // --- the user asking to end the program from outside it (a window's close button) ---
    // Called by a backend; the close hook answers it at the next wait point, wherever the
    // program is (in the pop-up help too). Without a hook the request is dropped.
    void requestClose() { closeRequested_ = true; }
    void setCloseHook(std::function<void()> hook) { closeHook_ = std::move(hook); }

    Speaker& speaker() { return speaker_; }
    Backend& backend() { return *backend_; }

private:
    // Runs the close hook for a waiting request, then the wait hook unless it is running
    // already; true when either ran.
    bool runWaitHook();
    bool answerCloseRequest();

    std::unique_ptr<Backend> backend_;
    struct WaitingKey {
        Key key;
        uint64_t burst;
    };
    std::deque<WaitingKey> keys_;
    uint64_t burstsBegun_ = 0;
    uint64_t burstOfLastKey_ = 0;
    std::function<bool(Key)> keyFilter_;
    std::function<void()> waitHook_;
    bool inWaitHook_ = false;
    std::function<void()> closeHook_;
    bool closeRequested_ = false;
    bool inCloseHook_ = false;
    Speaker speaker_{*this};
};

}  // namespace velmor
