#pragma once
// The machine without a terminal, for tests: keys come from a script and the clock is
// virtual, jumping forward whenever the program waits.
#include <cstdint>
#include <deque>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "platform/backend.h"
#include "platform/key.h"

namespace velmor {

// Thrown when the program waits for a key and the script has none left: the end of a test's dialogue.
struct ScriptEnded : std::runtime_error {
    ScriptEnded() : std::runtime_error("the key script has ended") {}
};

class HeadlessBackend : public Backend {
public:
    // A key typed when the program next waits for a key without a time limit.
    void press(Key key) { script_.push_back({key, std::nullopt, false}); }
    // Each character of the text, typed as above ("\r" is Enter, "\x1b" Esc).
    void type(std::string_view text);
    // A key that arrives `ticks` timer ticks after the key before it in the script was taken
    // (after the start, for the first), whatever the program is doing then.
    void pressAfterTicks(Key key, double ticks);
    // The user asks to close the program (a window's close button) when it next waits for a key.
    void requestClose() { script_.push_back({Key{}, std::nullopt, true}); }

    int64_t nowMicros() override { return now_; }
    // A fixed day, so that what a test sees does not depend on when it runs.
    static constexpr CalendarDate kToday{.year = 1993, .month = 3, .day = 5};
    CalendarDate today() override { return kToday; }
    void pump(Machine& machine) override;
    void wait(Machine& machine, std::optional<int64_t> deadlineMicros) override;

    size_t keysLeft() const { return script_.size(); }
    // How many wait points the program has passed (each would present the page).
    int64_t waits() const { return waits_; }

private:
    struct Entry {
        Key key;
        std::optional<int64_t> delayMicros;  // none: typed at the next key wait
        bool closeRequest = false;           // instead of the key
    };
    void deliverFront(Machine& machine);
    std::optional<int64_t> frontDue();

    std::deque<Entry> script_;
    int64_t now_ = 0;
    int64_t frontSince_ = 0;  // when the current front entry became the front
    int64_t waits_ = 0;
};

}  // namespace velmor
