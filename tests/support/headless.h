#pragma once
// A Velmor machine without a terminal for tests: type keys into it, run a routine until the
// key script ends, then read what the user would see, hear and find on disk.
#include <memory>
#include <string>
#include <string_view>

#include "platform/headless_backend.h"
#include "platform/sound_sink.h"
#include "stages/run/app.h"

namespace velmor::test {

template <class Host = App>
class Headless {
public:
    Headless() : Headless(std::make_unique<HeadlessBackend>()) {}
    // With a backend of the test's own, such as one that wakes late.
    explicit Headless(std::unique_ptr<HeadlessBackend> backend) : app(std::move(backend)), script(headlessBackend()) {
        app.machine.speaker().addSink(sound);
    }

    Host app;
    HeadlessBackend& script;
    std::shared_ptr<RecordingSink> sound = std::make_shared<RecordingSink>();

    // Types each character when the program next waits for a key ("\r" Enter, "\x1b" Esc).
    Headless& type(std::string_view text) {
        script.type(text);
        return *this;
    }
    Headless& press(Key key) {
        script.press(key);
        return *this;
    }
    Headless& pressAfterTicks(Key key, double ticks) {
        script.pressAfterTicks(key, ticks);
        return *this;
    }
    // The window's close button, pressed when the program next waits for a key.
    Headless& requestClose() {
        script.requestClose();
        return *this;
    }

    // Runs the routine until it returns or waits for a key the script does not have.
    // Returns true when the routine returned by itself.
    template <class Routine>
    bool run(Routine&& routine) {
        try {
            routine();
            return true;
        } catch (const ScriptEnded&) {
            return false;
        }
    }

    const TextPage& page() const { return app.machine.page; }
    std::string text(int row, int column, int length) const { return page().text(row, column, length); }
    int ch(int row, int column) const { return page().ch(row, column); }
    int attr(int row, int column) const { return page().attr(row, column); }
    const Cursor& cursor() const { return app.machine.cursor; }
    // Seconds on the machine's clock.
    double seconds() { return static_cast<double>(app.machine.nowMicros()) / 1e6; }
    double ticks() { return static_cast<double>(app.machine.nowMicros()) * 18.2 / 1e6; }

private:
    HeadlessBackend& headlessBackend() { return static_cast<HeadlessBackend&>(app.machine.backend()); }
};

}  // namespace velmor::test
