#pragma once
// The terminal taken over through ncurses: alternate screen, keys unbuffered and unechoed,
// colours set up for DOS attributes; given back as it was when the object ends.
#include <stdexcept>
#include <string>

#include "platform/terminal/dos_colours.h"

namespace velmor {

class TerminalSignals;

// The terminal cannot be used (not a terminal, or one that terminfo does not know).
struct TerminalUnavailable : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class TerminalScreen {
public:
    // Takes the terminal on standard input and output. The signals object must outlive it;
    // it is told how to give the terminal back if the program dies of a fatal signal.
    explicit TerminalScreen(TerminalSignals& signals);
    ~TerminalScreen();
    TerminalScreen(const TerminalScreen&) = delete;
    TerminalScreen& operator=(const TerminalScreen&) = delete;

    // Gives the terminal back now; later calls do nothing.
    void release();
    bool released() const { return released_; }

    ColourMode colourMode() const { return colourMode_; }
    // Whether the locale can show Unicode glyphs.
    bool unicode() const { return unicode_; }

    // Reads the terminal's size again after SIGWINCH.
    void updateSize();

private:
    void setUpColours();

    TerminalSignals& signals_;
    void* screen_ = nullptr;  // ncurses' SCREEN
    ColourMode colourMode_ = ColourMode::Monochrome;
    bool unicode_ = false;
    bool released_ = false;
};

}  // namespace velmor
