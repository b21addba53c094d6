#pragma once
// Signals while Velmor holds the terminal. Every signal whose default would end the program
// (SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, the real-time ones...) asks it to stop at its next
// wait point, SIGWINCH asks for a redraw; both wake a sleeping wait through a pipe. A fatal
// signal (SIGSEGV, SIGABRT...) first gives the terminal back to the user, then lets the signal
// take its course. Caught, Ctrl-Z and SIGCONT are told to the next wait point too.
//
// Signal handlers can reach only static storage, so the state lives in this module's file
// scope; one TerminalSignals may exist at a time.
#include <termios.h>

#include <string>

namespace velmor {

// Ctrl-Z (SIGTSTP) and SIGCONT: left to their defaults (the window, which can simply stop), or
// caught, so that the terminal is given back before the process stops and taken again after.
enum class Suspension { Default, Caught };

class TerminalSignals {
public:
    explicit TerminalSignals(Suspension suspension = Suspension::Default);
    ~TerminalSignals();
    TerminalSignals(const TerminalSignals&) = delete;
    TerminalSignals& operator=(const TerminalSignals&) = delete;

    // Readable when a signal has arrived since the last take().
    int wakeFd() const;

    struct Pending {
        int stopSignal = 0;  // the signal that asked to stop; 0: none
        bool resized = false;
        bool suspend = false;    // Ctrl-Z: give the terminal back, then stopUntilContinued()
        bool continued = false;  // SIGCONT after a stop not asked through suspend
    };
    Pending take();
    // A stop signal has arrived (take() reports it too).
    bool stopPending() const;

    // While set, a stop signal ends the process at once, as its default would (without a core
    // dump): for a moment when the program cannot come to a wait point and holds nothing to
    // give back or keep (a window that is opening). Set, it ends the process for a stop signal
    // that has already come.
    void endAtOnceOnStop(bool atOnce);

    // Stops the process as Ctrl-Z would have, and returns once it continues. The continuation
    // is this call's own: take() does not report it.
    void stopUntilContinued();

    // What a fatal signal writes to the terminal and the modes it puts back.
    void setEmergencyRestore(const std::string& bytes, const termios& modes);
    void clearEmergencyRestore();
};

}  // namespace velmor
