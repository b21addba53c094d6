#pragma once
// A program in the benchmark's 80 x 25 pseudo-terminal, with the measurements every
// scenario takes the same way.
#include <string>
#include <vector>

#include "figures.h"
#include "pty_terminal.h"

namespace velmor::bench {

class BenchSession {
public:
    // Starts the program and waits for its first frame; throws when it does not come.
    // The environment is the tests' xterm-256color one, with more added.
    BenchSession(const std::vector<std::string>& arguments, const std::string& directory,
                 const std::vector<std::string>& moreEnvironment = {});

    pty::PtyTerminal& terminal() { return terminal_; }
    double firstFrameMillis() const { return firstFrameMillis_; }

    // Waits until the program waits for a key; throws when it does not.
    void settle(pty::Millis timeout = pty::Millis(60000));
    // Bytes the program writes in answer to the key, which the terminal sends as it would.
    size_t bytesForKey(VTermKey key);
    size_t bytesForCharacter(char32_t ch);
    // The share of one core the program uses while left alone, in percent.
    double idleCpuPercent(int seconds);
    double peakMemoryMb() const;

private:
    size_t bytesForInput(const std::function<void()>& send);

    pty::PtyTerminal terminal_;
    double firstFrameMillis_ = 0;
};

// The average of the bytes written for each of the keys.
double AverageBytes(BenchSession& session, const std::vector<VTermKey>& keys);

}  // namespace velmor::bench
