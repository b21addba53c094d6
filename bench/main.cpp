// velmor-bench: runs Velmor and, for comparison, dialog in an 80 x 25 pseudo-terminal and
// reports what a user's terminal and machine pay for them: bytes written per menu move and
// per typed character, CPU while left alone, peak memory, time to the first frame.
//
// Usage: velmor-bench [PATH-TO-VELMOR]   (default: build/velmor)
#include <cstdio>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>

#include "scenarios.h"

namespace velmor::bench {
namespace {

// What the figures must meet.
constexpr double kMaxBytesPerTypedCharacter = 40;
// This limit is strict (below it), while the other limits allow equality.
constexpr double kMaxIdleCpuPercent = 0.1;
constexpr double kMaxMemoryTimesDialog = 2.5;
// VGA-palette rows are held against dialog's own bytes per move: dialog at 100 bytes allows 150.
constexpr double kMaxVgaMenuBytesTimesDialog = 1.5;

// text fills the target column; met chooses between "met" and "MISSED".
struct Target {
    std::string text;
    bool met;
};

// format prints each value 12 wide, the same as the "-" printed for a missing dialog value, so the
// columns line up.
void Row(const char* what, double velmor, const std::optional<double>& dialog, const char* format,
         const std::optional<Target>& target) {
    std::printf("%-36s", what);
    std::printf(format, velmor);
    if (dialog) std::printf(format, *dialog);
    else std::printf("%12s", "-");
    if (target) std::printf("   %-26s %s", target->text.c_str(), target->met ? "met" : "MISSED");
    std::printf("\n");
}

// The member pointer picks the field; with no dialog figures there is no value.
std::optional<double> Of(const std::optional<Figures>& f, double Figures::*field) {
    if (!f) return std::nullopt;
    return (*f).*field;
}

// The exit status is 0 whatever is missed; missed targets only show in the printed count.
int Report(const Figures& v, const std::optional<Figures>& d) {
    std::printf("%-36s%12s%12s   %s\n", "", "velmor", d ? "dialog" : "(no dialog)", "target");
    int missed = 0;
    // check counts a missed target and passes it on, so a target is counted exactly when its row
    // is printed.
    auto check = [&](std::optional<Target> t) {
        if (t && !t->met) ++missed;
        return t;
    };
    Row("bytes per main-menu move, own palette", v.bytesPerMenuMove, Of(d, &Figures::bytesPerMenuMove), "%12.1f",
        check(d ? std::optional<Target>({"at most dialog's", v.bytesPerMenuMove <= d->bytesPerMenuMove})
                : std::nullopt));
    // A VGA figure that was not measured prints no row.
    auto vgaRow = [&](const char* what, const std::optional<double>& bytes) {
        if (!bytes) return;
        Row(what, *bytes, Of(d, &Figures::bytesPerMenuMove), "%12.1f",
            check(d ? std::optional<Target>(
                          {"at most 1.5 x dialog's", *bytes <= kMaxVgaMenuBytesTimesDialog * d->bytesPerMenuMove})
                    : std::nullopt));
    };
    vgaRow("  the same, VGA palette, 256 colours", v.bytesPerMenuMoveVga256);
    vgaRow("  the same, VGA palette, 24-bit", v.bytesPerMenuMoveVgaDirect);
    // This target does not depend on dialog, so it is checked even when dialog was not measured.
    if (v.bytesPerTypedCharacter) {
        std::optional<double> dialogTyped = d ? d->bytesPerTypedCharacter : std::nullopt;
        Row("bytes per character typed", *v.bytesPerTypedCharacter, dialogTyped, "%12.1f",
            check(Target{"at most 40", *v.bytesPerTypedCharacter <= kMaxBytesPerTypedCharacter}));
    }
    Row("idle CPU over 10 s, % of a core", v.idleCpuPercent, Of(d, &Figures::idleCpuPercent), "%12.3f",
        check(Target{"below 0.1 %", v.idleCpuPercent < kMaxIdleCpuPercent}));
    Row("peak memory, MB (velmor --no-sound)", v.peakMemoryMb, Of(d, &Figures::peakMemoryMb), "%12.1f",
        check(d ? std::optional<Target>(
                      {"at most 2.5 x dialog's", v.peakMemoryMb <= kMaxMemoryTimesDialog * d->peakMemoryMb})
                : std::nullopt));
    // The time to the first frame is reported with no target.
    Row("time to first frame, ms", v.firstFrameMillis, Of(d, &Figures::firstFrameMillis), "%12.1f", std::nullopt);
    std::printf("\n(dialog's typed characters go into dialog --inputbox.)\n");
    // When missed is 0, the chosen format has no %d and the extra argument is ignored.
    std::printf(missed == 0 ? "Every target met.\n" : "%d target(s) missed.\n", missed);
    return 0;
}

}  // namespace
}  // namespace velmor::bench

int main(int argc, char** argv) {
    using namespace velmor::bench;
    // Absolute: the programs run in a folder of their own.
    std::string binary = std::filesystem::absolute(argc > 1 ? argv[1] : "build/velmor").string();
    try {
        // Flushed so that the heading shows while the measurements, which last several seconds,
        // are running.
        std::printf("Velmor benchmark: %s and dialog in an 80 x 25 xterm-256color pseudo-terminal\n\n", binary.c_str());
        std::fflush(stdout);
        Figures velmor = MeasureVelmor(binary);
        // With no dialog, Report prints "(no dialog)" and checks only Velmor's own targets.
        std::optional<Figures> dialog = MeasureDialog();
        return Report(velmor, dialog);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "velmor-bench: %s\n", error.what());
        return 1;
    }
}
