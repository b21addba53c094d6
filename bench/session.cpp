/*
 * Runs a program in the pseudo-terminal and measures it. The constructor times the program's first
 * non-blank frame. settle waits until the program is idle and waiting for input. The byte, CPU and
 * memory readings each settle first, so they cover only the input or the idle interval being
 * measured.
 */
#include "session.h"

#include <chrono>
#include <stdexcept>
#include <thread>

#include "process_stats.h"

namespace velmor::bench {
namespace {

// Checks rows 1 to 25, the benchmark terminal's height, for any character other than a space.
bool AnythingShown(const pty::PtyTerminal& terminal) {
    for (int row = 1; row <= 25; ++row)
        if (terminal.rowText(row).find_first_not_of(' ') != std::string::npos) return true;
    return false;
}

}  // namespace

BenchSession::BenchSession(const std::vector<std::string>& arguments, const std::string& directory,
                           const std::vector<std::string>& moreEnvironment) {
    std::vector<std::string> environment = pty::TestEnvironment(directory);
    environment.insert(environment.end(), moreEnvironment.begin(), moreEnvironment.end());
    // The clock starts before start(), so the first-frame time includes launching the process.
    auto started = std::chrono::steady_clock::now();
    terminal_.start({.arguments = arguments,
                     .environment = environment,
                     .directory = directory,
                     .stderrFile = directory + "/stderr"});
    if (!terminal_.waitUntil([&] { return AnythingShown(terminal_); }, pty::Millis(30000)))
        throw std::runtime_error(arguments.front() + " showed nothing");
    firstFrameMillis_ = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
}

void BenchSession::settle(pty::Millis timeout) {
    if (!terminal_.waitUntilIdle(timeout)) throw std::runtime_error("the program did not come to wait for a key");
}

// Settling before the count keeps output left over from earlier input out of this figure, and
// settling afterwards waits for the whole answer; a program that never goes idle makes either
// settle throw.
size_t BenchSession::bytesForInput(const std::function<void()>& send) {
    settle();
    size_t before = terminal_.bytesWritten();
    send();
    settle();
    return terminal_.bytesWritten() - before;
}

size_t BenchSession::bytesForKey(VTermKey key) {
    return bytesForInput([&] { terminal_.sendKey(key); });
}

size_t BenchSession::bytesForCharacter(char32_t ch) {
    return bytesForInput([&] { terminal_.sendCharacter(ch); });
}

// Example: 0.5 s of CPU over a 10 s sleep gives 100 * 0.5e9 / (10 * 1e9) = 5 percent of one core.
double BenchSession::idleCpuPercent(int seconds) {
    settle();
    int64_t before = CpuNanos(terminal_.pid());
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    int64_t used = CpuNanos(terminal_.pid()) - before;
    return 100.0 * static_cast<double>(used) / (seconds * 1e9);
}

// A -1 from PeakMemoryKb comes out as a small negative figure, -1 / 1024 MB.
double BenchSession::peakMemoryMb() const { return PeakMemoryKb(terminal_.pid()) / 1024.0; }

double AverageBytes(BenchSession& session, const std::vector<VTermKey>& keys) {
    size_t total = 0;
    for (VTermKey key : keys) total += session.bytesForKey(key);
    // An empty key list gives 0 rather than dividing by zero.
    return keys.empty() ? 0 : static_cast<double>(total) / static_cast<double>(keys.size());
}

}  // namespace velmor::bench
