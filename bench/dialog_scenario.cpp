/*
 * Measures dialog, when /usr/bin/dialog is executable, in the same bench sessions as Velmor so
 * that the two can be compared. A menu of Velmor's ten main-menu items gives the time to first
 * frame, the average bytes per menu move, idle CPU and peak memory. A second session, in its own
 * temporary folder, runs an input box and averages the bytes that each typed character costs. Each
 * session is closed with Escape and waited for before the next starts.
 */
#include <unistd.h>

#include <vector>

#include "scenarios.h"
#include "session.h"

namespace velmor::bench {
namespace {

constexpr const char* kDialog = "/usr/bin/dialog";
constexpr int kMenuItems = 10;
constexpr char32_t kTyped[] = U"Sell warm bread at dawn";

// dialog --menu with the ten items of Velmor's main menu.
std::vector<std::string> MenuCommand() {
    // The menu is 20 rows by 50 columns, and the last argument lets all ten items show at once.
    std::vector<std::string> command = {kDialog, "--menu", "MAIN MENU", "20", "50", std::to_string(kMenuItems)};
    const char* items[kMenuItems] = {"Load previous session",
                                     "Goal & criteria setting",
                                     "Assets input",
                                     "Idea Generation",
                                     "Choose ideas to evaluate",
                                     "Evaluation",
                                     "Final results",
                                     "Save this session",
                                     "Print report",
                                     "Quit Velmor"};
    for (int i = 0; i < kMenuItems; ++i) {
        // dialog takes tag and item pairs; each tag is the item's number counted from 1.
        command.push_back(std::to_string(i + 1));
        command.push_back(items[i]);
    }
    return command;
}

std::vector<VTermKey> DownAndBackUp(int items) {
    // items - 1 downs take the highlight from the first item to the last, and as many ups bring it
    // back, so 10 items give 18 moves that each move the highlight.
    std::vector<VTermKey> keys(items - 1, VTERM_KEY_DOWN);
    keys.insert(keys.end(), items - 1, VTERM_KEY_UP);
    return keys;
}

double BytesPerTypedCharacter() {
    pty::TempDir dir;
    BenchSession session({kDialog, "--inputbox", "Please enter your goal below", "8", "50"}, dir.path());
    size_t total = 0;
    std::u32string_view typed = kTyped;
    for (char32_t ch : typed) total += session.bytesForCharacter(ch);
    session.terminal().sendKey(VTERM_KEY_ESCAPE);
    session.terminal().waitForExit();
    // The average is over the 23 characters of kTyped.
    return static_cast<double>(total) / static_cast<double>(typed.size());
}

}  // namespace

std::optional<Figures> MeasureDialog() {
    // With no executable dialog, the report leaves dialog's column empty and skips the targets
    // that compare against it.
    if (access(kDialog, X_OK) != 0) return std::nullopt;
    pty::TempDir dir;
    BenchSession session(MenuCommand(), dir.path());
    Figures figures;
    figures.program = "dialog";
    figures.firstFrameMillis = session.firstFrameMillis();
    figures.bytesPerMenuMove = AverageBytes(session, DownAndBackUp(kMenuItems));
    figures.idleCpuPercent = session.idleCpuPercent(kIdleSeconds);
    figures.peakMemoryMb = session.peakMemoryMb();
    session.terminal().sendKey(VTERM_KEY_ESCAPE);
    session.terminal().waitForExit();
    figures.bytesPerTypedCharacter = BytesPerTypedCharacter();
    return figures;
}

}  // namespace velmor::bench
