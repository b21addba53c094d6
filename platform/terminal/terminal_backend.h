#pragma once
// The machine on a real terminal: the text page drawn through ncurses in Unicode (or
// line-drawing stand-ins), the keys decoded to PC keys, the clock from the system's steady
// clock. It presents only at wait points and sleeps in poll() until a key, a signal or the
// deadline, so a program waiting for a key costs no CPU.
#include <chrono>
#include <memory>

#include "platform/backend.h"
#include "platform/terminal/key_reader.h"
#include "platform/terminal/page_painter.h"
#include "platform/terminal/terminal_screen.h"
#include "platform/terminal/terminal_signals.h"

namespace velmor {

class TerminalBackend : public Backend {
public:
    // Takes the terminal, to draw in the palette asked for; throws TerminalUnavailable when there is none to take.
    explicit TerminalBackend(PaletteMode palette);
    ~TerminalBackend() override;

    // Safe from any thread.
    int64_t nowMicros() override;
    void pump(Machine& machine) override;
    // Throws StopRequested once a stop signal (SIGTERM, SIGHUP, Ctrl-C...) has arrived, or the
    // terminal is gone.
    void wait(Machine& machine, std::optional<int64_t> deadlineMicros) override;
    bool stopPending() override { return signals_.stopPending(); }

    // The moment the machine's clock reads 0.
    std::chrono::steady_clock::time_point clockOrigin() const { return start_; }

    // Gives the terminal back to the user now (the destructor does it too).
    void release() { screen_.release(); }

private:
    // Hands every key that has arrived to the machine; returns how many inputs were read.
    int readKeys(Machine& machine);
    void handleSignals(Machine& machine);
    void redrawAfterResize(Machine& machine);
    void suspend(Machine& machine);
    void sleep(std::optional<int64_t> deadlineMicros);

    const std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    // Before the screen, so that ncurses leaves these signals (Ctrl-Z too) to us.
    TerminalSignals signals_{Suspension::Caught};
    TerminalScreen screen_;
    PagePainter painter_{screen_.glyphs(), screen_.cursorStyle(), screen_.cursorColour()};
    KeyReader keyReader_;
};

}  // namespace velmor
