// velmor-window-bench: Velmor in its window, measured. In this process, under SDL's offscreen
// driver, the pixels uploaded per main-menu move against the changed cells' share; then the
// real program, started at its main menu (its first --screenshot marks the moment), for its
// CPU while left alone and its peak memory, under the offscreen driver and, when DISPLAY is
// set, on that X display.
//
// Usage: velmor-window-bench [PATH-TO-VELMOR]   (default: build/velmor)
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/run_velmor.h"
#include "platform/headless_backend.h"
#include "platform/window/window_backend.h"
#include "platform/window/window_session.h"
#include "process_stats.h"
#include "stages/run/app.h"

namespace velmor::bench {
namespace {

constexpr int kMenuItems = 10;
constexpr int kIdleSeconds = 10;
constexpr double kMaxIdleCpuPercent = 0.1;
// The bytes of one cell in a four-byte-per-pixel image.
constexpr int64_t kCellBytes = int64_t{kCellWidth} * kCellHeight * 4;

// Uses the build's data folder when the build defines it; otherwise the name is resolved against
// the working directory.
std::string FontPath() {
#ifdef VELMOR_BUILD_DATADIR
    return std::string(VELMOR_BUILD_DATADIR) + "/VGA437.FNT";
#else
    return "VGA437.FNT";
#endif
}

SDL_Event KeyDown(SDL_Keycode code) {
    // Only the type and key symbol are set; every other field stays zero.
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = code;
    return event;
}

// Each cell takes two bytes of the page, and a cell counts once if either of its bytes differs.
int ChangedCells(const TextPage& before, const TextPage& after) {
    int changed = 0;
    for (int cell = 0; cell < kCells; ++cell)
        changed +=
            before.bytes[2 * cell] != after.bytes[2 * cell] || before.bytes[2 * cell + 1] != after.bytes[2 * cell + 1];
    return changed;
}

// The window that, at the main menu, moves Down to the last item and back up, one key per wait,
// counting the bytes uploaded and the cells changed by the moves; then ends the run.
class MenuMoves : public Backend {
public:
    // With ten items, nine Downs reach the last item and nine Ups come back, making the 18 moves
    // that moves() divides by.
    MenuMoves() : window_(WindowOptions{FontPath(), 1, ""}), session_(window_.session()) {
        for (int i = 1; i < kMenuItems; ++i) keys_.push_back(SDLK_DOWN);
        for (int i = 1; i < kMenuItems; ++i) keys_.push_back(SDLK_UP);
    }
    int64_t nowMicros() override { return window_.nowMicros(); }
    void pump(Machine& machine) override { window_.pump(machine); }
    // A wait with a deadline is a timed pause and is passed straight through; only a wait with no
    // deadline means the program wants a key, so that is where each scripted key is fed.
    void wait(Machine& machine, std::optional<int64_t> deadlineMicros) override {
        if (deadlineMicros) return window_.wait(machine, deadlineMicros);
        // Nothing is counted before the first key, so the menu's own drawing stays out of the
        // figure.
        if (started_) changedCells_ += ChangedCells(last_, machine.page);
        window_.wait(machine, machine.nowMicros());  // present what the last move changed
        // The counter is read after the first present, which leaves the menu's initial full upload
        // out of the per-move figure.
        if (!started_) uploadedBefore_ = session_.uploadedBytes();
        started_ = true;
        last_ = machine.page;
        // Thrown after the 18th move's change has been counted and presented; main catches it.
        if (keys_.empty()) throw ScriptEnded();
        SDL_Event event = KeyDown(keys_.front());
        keys_.pop_front();
        session_.sdl().PushEvent(&event);
        // Waits with no deadline, which now finds the pushed key.
        window_.wait(machine, deadlineMicros);
    }
    double uploadedPerMove() const { return double(session_.uploadedBytes() - uploadedBefore_) / moves(); }
    double changedBytesPerMove() const { return double(changedCells_ * kCellBytes) / moves(); }

private:
    static double moves() { return 2.0 * (kMenuItems - 1); }

    WindowBackend window_;
    WindowSession& session_;
    std::deque<SDL_Keycode> keys_;
    TextPage last_;
    bool started_ = false;
    int64_t uploadedBefore_ = 0;
    int64_t changedCells_ = 0;
};

struct Idle {
    double cpuPercent = 0;
    double peakMemoryMb = 0;
};

// The real program at its main menu, left alone.
Idle MeasureIdle(const std::string& binary, const std::vector<std::string>& environment) {
    // The process id in the folder name keeps runs that happen side by side from sharing a
    // screenshot path.
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("velmor-window-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    std::filesystem::path shot = dir / "menu.png";
    pid_t pid = fork();
    if (pid == 0) {
        std::filesystem::current_path(dir);
        for (const auto& setting : environment) putenv(const_cast<char*>(setting.c_str()));
        execl(binary.c_str(), binary.c_str(), "--window", "--no-sound", "--first-name", "Bench", "--last-name", "Mark",
              "--screenshot", shot.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    while (!std::filesystem::exists(shot)) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // One more second lets the work that follows startup finish before the idle interval begins.
    std::this_thread::sleep_for(std::chrono::seconds(1));
    int64_t before = CpuNanos(pid);
    std::this_thread::sleep_for(std::chrono::seconds(kIdleSeconds));
    int64_t after = CpuNanos(pid);
    // Example: 5 ms of CPU in 10 s is 100 * 5e6 / 10e9 = 0.05 percent, under the 0.1 limit.
    Idle idle{100.0 * double(after - before) / (kIdleSeconds * 1e9), PeakMemoryKb(pid) / 1024.0};
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    std::filesystem::remove_all(dir);
    return idle;
}

}  // namespace
}  // namespace velmor::bench

int main(int argc, char** argv) {
    using namespace velmor;
    using namespace velmor::bench;
    // Made absolute because MeasureIdle's child changes its working directory before exec.
    std::string binary = std::filesystem::absolute(argc > 1 ? argv[1] : "build/velmor").string();
    std::vector<std::string> offscreen{"SDL_VIDEODRIVER=offscreen"};
    std::string display = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
    try {
        std::printf("Velmor's window: %s\n\n", binary.c_str());
        int missed = 0;
        // The in-process run reads the driver from this process's environment; it is removed again
        // before the idle runs, so the X run does not inherit it.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        auto backend = std::make_unique<MenuMoves>();
        // The reference taken before ownership moves into App lets the figures be read, and that
        // reading must happen inside the block, while App and the backend it owns still exist.
        MenuMoves& moves = *backend;
        {
            App app(std::move(backend));
            try {
                RunVelmor(app);
            } catch (const ScriptEnded&) {
            }
            std::printf("%-48s%12.1f\n", "bytes uploaded per main-menu move", moves.uploadedPerMove());
            bool met = moves.uploadedPerMove() <= moves.changedBytesPerMove();
            std::printf("%-48s%12.1f   at least the upload: %s\n", "the changed cells' share, bytes per move",
                        moves.changedBytesPerMove(), met ? "met" : "MISSED");
            if (!met) ++missed;
        }
        unsetenv("SDL_VIDEODRIVER");
        auto report = [&](const std::string& where, const Idle& idle) {
            // The test is strict, so exactly 0.1 percent counts as missed.
            bool met = idle.cpuPercent < kMaxIdleCpuPercent;
            std::printf("%-48s%12.3f   below 0.1 %%: %s\n", ("idle CPU over 10 s, % of a core, " + where).c_str(),
                        idle.cpuPercent, met ? "met" : "MISSED");
            std::printf("%-48s%12.1f\n", ("peak memory, MB, " + where).c_str(), idle.peakMemoryMb);
            if (!met) ++missed;
        };
        report("offscreen", MeasureIdle(binary, offscreen));
        if (!display.empty()) report("X display " + display, MeasureIdle(binary, {"DISPLAY=" + display}));
        else std::printf("(no DISPLAY: the idle CPU on a real display is not measured)\n");
        // Exits with 1 when any check was missed, the same status as an exception.
        return missed == 0 ? 0 : 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "velmor-window-bench: %s\n", error.what());
        return 1;
    }
}
