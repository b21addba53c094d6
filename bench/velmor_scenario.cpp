#include <signal.h>

#include <vector>

#include "scenarios.h"
#include "session.h"

namespace velmor::bench {
namespace {

constexpr int kMenuItems = 10;
constexpr char32_t kTyped[] = U"Sell warm bread at dawn";

std::vector<VTermKey> DownAndBackUp(int items) {
    std::vector<VTermKey> keys(items - 1, VTERM_KEY_DOWN);
    keys.insert(keys.end(), items - 1, VTERM_KEY_UP);
    return keys;
}

}  // namespace

Figures MeasureVelmor(const std::string& binary) {
    pty::TempDir dir;
    BenchSession session({binary, "--no-sound", "--first-name", "Bench", "--last-name", "Mark"}, dir.path());
    Figures figures;
    figures.program = "velmor";
    figures.firstFrameMillis = session.firstFrameMillis();
    session.settle();  // the opening picture, tune and pauses end at the main menu
    figures.bytesPerMenuMove = AverageBytes(session, DownAndBackUp(kMenuItems));
    figures.idleCpuPercent = session.idleCpuPercent(kIdleSeconds);

    session.terminal().send("G");  // "Goal & criteria setting"
    session.settle();
    session.terminal().send("G");  // "Goal Setting": the goal's edit field
    session.settle();
    if (session.terminal().screenContains("Please enter your goal below")) {
        size_t total = 0;
        std::u32string_view typed = kTyped;
        for (char32_t ch : typed) total += session.bytesForCharacter(ch);
        figures.bytesPerTypedCharacter = static_cast<double>(total) / static_cast<double>(typed.size());
    }
    figures.peakMemoryMb = session.peakMemoryMb();
    session.terminal().signal(SIGTERM);
    session.terminal().waitForExit();
    return figures;
}

}  // namespace velmor::bench
