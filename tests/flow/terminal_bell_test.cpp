// The terminal bell as a user without a sound device hears it: one ring for each refusal or
// warning, never a burst, and nothing for the tunes.
#include <fcntl.h>
#include <unistd.h>

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "feedback/player.h"
#include "feedback/warning_box.h"
#include "platform/sound/terminal_bell_sink.h"
#include "support/headless.h"
#include "ui/screen.h"

namespace velmor {
namespace {

// The bytes a run of the routine wrote to the terminal through the bell sink.
std::string BellBytesOf(const std::function<void(App&)>& routine) {
    int pipeFds[2];
    EXPECT_EQ(pipe2(pipeFds, O_NONBLOCK), 0);
    test::Headless<> h;
    h.app.machine.speaker().addSink(std::make_shared<TerminalBellSink>(pipeFds[1]));
    h.run([&] { routine(h.app); });
    std::string bytes(64, '\0');
    ssize_t n = read(pipeFds[0], bytes.data(), bytes.size());
    bytes.resize(n > 0 ? static_cast<size_t>(n) : 0);
    close(pipeFds[0]);
    close(pipeFds[1]);
    return bytes;
}

TEST(TerminalBell, RingsOncePerEffectAndNeverTwiceInAQuarterSecond) {
    struct Case {
        const char* what;
        std::function<void(App&)> routine;
        size_t bells;
    };
    const Case cases[] = {
        {"a wrong key", [](App& app) { BadKeyBeep(app); }, 1},
        {"the three-tone effect", [](App& app) { SoundEffect(app); }, 1},
        {"two wrong keys in a row",
         [](App& app) {
             BadKeyBeep(app);
             BadKeyBeep(app);
         },
         1},
        {"two wrong keys half a second apart",
         [](App& app) {
             BadKeyBeep(app);
             WaitTicks(app, 9);
             BadKeyBeep(app);
         },
         2},
        {"the opening tune", [](App& app) { PlayOpeningTune(app); }, 0},
        {"a milestone tune", [](App& app) { PlayTune(app, 7); }, 0},
        {"a warning of two lines: its effect, then a chirp for each line",
         [](App& app) {
             TextLines lines{};
             lines[1] = "First line";
             lines[2] = "Second line";
             WarningBox(app, lines);
         },
         3},
    };
    for (const auto& c : cases) {
        std::string bytes = BellBytesOf(c.routine);
        EXPECT_EQ(bytes, std::string(c.bells, '\a')) << c.what;
    }
}

}  // namespace
}  // namespace velmor
