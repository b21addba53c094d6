#include <signal.h>

#include <string>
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

std::vector<std::string> VelmorCommand(const std::string& binary, const std::string& palette) {
    return {binary, "--no-sound", "--palette", palette, "--first-name", "Bench", "--last-name", "Mark"};
}

// Bytes per main-menu move with the PC's palette, in a terminal described by the environment.
double VgaMenuMoves(const std::string& binary, const std::vector<std::string>& environment) {
    pty::TempDir dir;
    BenchSession session(VelmorCommand(binary, "vga"), dir.path(), environment);
    session.settle();
    double bytes = AverageBytes(session, DownAndBackUp(kMenuItems));
    session.terminal().signal(SIGTERM);
    session.terminal().waitForExit();
    return bytes;
}

}  // namespace

Figures MeasureVelmor(const std::string& binary) {
    pty::TempDir dir;
    BenchSession session(VelmorCommand(binary, "terminal"), dir.path());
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
    figures.bytesPerMenuMoveVga256 = VgaMenuMoves(binary, {});
    // The xterm-direct description is used where installed (ncurses-term); else this is 256 again.
    figures.bytesPerMenuMoveVgaDirect = VgaMenuMoves(binary, {"COLORTERM=truecolor"});
    return figures;
}

}  // namespace velmor::bench
