// Miss Take's warning box: the figure, the speech line by line with chirps, Esc, the pauses
// and the screen left exactly as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "feedback/player.h"
#include "feedback/warning_box.h"
#include "support/headless.h"
#include "support/screen_picture.h"
#include "ui/screen.h"

namespace velmor {
namespace {

using test::Headless;
using test::ScreenAttributes;
using test::ScreenPicture;

const TextLines kNoAssets = {"",
                             "It is not possible to generate",
                             "ideas when you have no assets",
                             "base.",
                             "So please enter your tangible",
                             "and intangible assets first.",
                             "a sixth line is never spoken"};

constexpr double kChirpC = 2093, kChirpD = 2350;  // C and D of octave 5

// The box's colours: white on red, its last line black on light grey.
const test::AttributeLegend kLegend{{'w', kWarningAttribute}, {'g', Attribute(Colour::Black, Colour::LightGrey)}};

// A headless machine that remembers the screen at every wait point, so that the box can be
// seen while it is open, and counts the mouth's openings.
struct WatchedBox {
    Headless<Feedback> h;
    TextPage seen;  // the screen at the last wait point
    int mouthOpenings = 0;
    bool mouthOpen = false;
    TextPage before;

    WatchedBox() {
        for (int row = 1; row <= 25; ++row)
            VideoPrint(h.app, std::string(80, static_cast<char>('A' + row)), row, 1, 16 + row % 7);
        before = h.page();
        h.app.machine.setWaitHook([this] {
            seen = h.page();
            bool open = seen.ch(14, 21) == 218;
            if (open && !mouthOpen) ++mouthOpenings;
            mouthOpen = open;
        });
    }

    void speak(const TextLines& lines) { WarningBox(h.app, lines); }

    int chirpTones() const {
        return static_cast<int>(std::count_if(h.sound->tones.begin(), h.sound->tones.end(), [](const Tone& t) {
            return t.frequency == kChirpC || t.frequency == kChirpD;
        }));
    }
    // Lines printed at rows 11 to 15 while the box was open.
    int spokenLines(const TextLines& lines) const {
        int spoken = 0;
        for (int n = 1; n <= 5; ++n)
            if (!lines[n].empty() && seen.text(10 + n, 33, static_cast<int>(lines[n].size())) == lines[n]) ++spoken;
        return spoken;
    }
};

TEST(WarningBox, MissTakeSpeaksFiveLinesAndTheScreenComesBackExactly) {
    WatchedBox box;
    box.speak(kNoAssets);
    const TextPage& s = box.seen;  // during the closing pause

    // Miss Take with her mouth shut beside the five lines, white on red, the last line black on
    // light grey, in a window cleared over the busy screen.
    EXPECT_EQ(ScreenPicture(s, {.top = 7, .left = 12, .bottom = 18, .right = 68}), R"(
╔═══════════════════════════════════════════════════════╗
║                                                       ║
║      (((|)))       Miss Take says:                    ║
║   ((((((|))))))                                       ║
║  (((((((|)))))))   It is not possible to generate     ║
║  (((  o   o  )))   ideas when you have no assets      ║
║   ((    ⌡    ))    base.                              ║
║    ¡   ───   ¡     So please enter your tangible      ║
║     │       │      and intangible assets first.       ║
║      └─────┘                                          ║
║                    Press Esc key to stop Miss Take    ║
╚═══════════════════════════════════════════════════════╝
)");
    EXPECT_EQ(ScreenAttributes(s, {.top = 7, .left = 12, .bottom = 18, .right = 68}, kLegend), R"(
wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww
wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww
wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww
wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww
wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww
wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww
wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww
wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww
wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww
wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww
wwwwwwwwwwwwwwwwwwwwwggggggggggggggggggggggggggggggggwwww
wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww
)");
    EXPECT_EQ(s.attr(19, 70), 8) << "shadow";
    EXPECT_EQ(s.attr(8, 69), 8);

    EXPECT_EQ(box.mouthOpenings, 50);
    EXPECT_EQ(box.chirpTones(), 300);
    ASSERT_GE(box.h.sound->tones.size(), 3u);
    EXPECT_EQ(box.h.sound->tones[0].frequency, 300) << "the sound effect comes first";
    EXPECT_TRUE(box.h.app.machine.speaker().background()) << "the chirp leaves background play on";
    EXPECT_NEAR(box.h.seconds(), 13, 1);

    EXPECT_EQ(box.h.page().bytes, box.before.bytes);
    EXPECT_EQ(box.h.app.PollKey(), std::nullopt);
}

TEST(WarningBox, TheSpeechStopsAtTheFirstEmptyLine) {
    struct Case {
        int emptyLine;
        int spoken;
    };
    for (auto [emptyLine, spoken] : {Case{1, 0}, {3, 2}, {5, 4}}) {
        WatchedBox box;
        TextLines lines = kNoAssets;
        lines[emptyLine].clear();
        box.speak(lines);
        EXPECT_EQ(box.spokenLines(lines), spoken) << emptyLine;
        EXPECT_EQ(box.mouthOpenings, 10 * spoken) << emptyLine;
        EXPECT_EQ(box.seen.text(9, 33, 15), "Miss Take says:") << "the figure is drawn anyway";
        EXPECT_EQ(box.h.page().bytes, box.before.bytes) << emptyLine;
    }
    // Nothing spoken: the sound effect, then pauses of 18 and 36 ticks.
    WatchedBox silent;
    TextLines empty{};
    silent.speak(empty);
    EXPECT_EQ(silent.h.sound->tones.size(), 3u);
    EXPECT_NEAR(silent.h.ticks(), 3 + 18 + 36, 1);
}

TEST(WarningBox, KeysCutPausesAndOnlyEscBetweenLinesStopsTheSpeech) {
    // The time line without keys: the sound effect to tick 3, pause to 21, line 1 moves its
    // mouth to 41 and pauses to 59, line 2 to 79 and pauses to 97, and so on.
    struct Case {
        const char* what;
        Key key;
        double atTick;
        int spoken;
    };
    const Case cases[] = {
        {"Esc in the pause after line 2", keys::Esc, 88, 2},
        {"Esc in the first pause", keys::Esc, 10, 0},
        {"Esc while the mouth of line 2 moves", keys::Esc, 65, 5},
        {"another key in the pause after line 2", Key{'a', 0}, 88, 5},
        {"an arrow key in the pause after line 2", keys::Up, 88, 5},
    };
    for (const Case& c : cases) {
        WatchedBox box;
        box.h.pressAfterTicks(c.key, c.atTick);
        box.h.pressAfterTicks(Key{'z', 0}, 12);  // during a later pause: it must not be left over
        box.speak(kNoAssets);
        EXPECT_EQ(box.spokenLines(kNoAssets), c.spoken) << c.what;
        EXPECT_EQ(box.mouthOpenings, 10 * c.spoken) << c.what;
        EXPECT_EQ(box.h.page().bytes, box.before.bytes) << c.what;
        EXPECT_EQ(box.h.app.PollKey(), std::nullopt) << c.what << ": no key is left waiting";
    }
    // Esc that ends the pause after line 2: the box waits 36 ticks and closes.
    WatchedBox box;
    box.h.pressAfterTicks(keys::Esc, 88);
    box.speak(kNoAssets);
    EXPECT_NEAR(box.h.ticks(), 88 + 36, 1);
}

TEST(WarningBox, AHeldKeySpeedsTheSpeechUpButEscStopsIt) {
    for (Key held : {Key{'a', 0}, keys::Esc}) {
        WatchedBox box;
        for (int i = 0; i < 1000; ++i) box.h.pressAfterTicks(held, 0.5);  // auto-repeat
        box.speak(kNoAssets);
        bool esc = held == keys::Esc;
        EXPECT_EQ(box.spokenLines(kNoAssets), esc ? 0 : 5);
        EXPECT_EQ(box.chirpTones(), esc ? 0 : 300) << "every chirp is queued and played";
        EXPECT_LT(box.h.seconds(), esc ? 1 : 5);
        EXPECT_EQ(box.h.page().bytes, box.before.bytes);
        EXPECT_EQ(box.h.app.PollKey(), std::nullopt);
    }
}

}  // namespace
}  // namespace velmor
