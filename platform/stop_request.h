#pragma once
// Thrown from a wait point when the terminal has closed or Velmor was told to stop (SIGHUP,
// SIGTERM, SIGINT and every other stop signal): the program unwinds to main, keeps the user's work, restores the
// terminal and exits.
#include <stdexcept>

namespace velmor {

struct StopRequested : std::runtime_error {
    explicit StopRequested(int signalNumber) : std::runtime_error("stop requested"), signal(signalNumber) {}
    int signal;
};

}  // namespace velmor
