// The notice for a weight or rating outside 1 to 9: the sound effect, then the OK box.
#include <gtest/gtest.h>

#include <string>

#include "feedback/rating_range_box.h"
#include "support/busy_screen.h"
#include "support/headless.h"
#include "support/screen_picture.h"

namespace velmor {
namespace {

using test::Headless;
using test::ScreenPicture;

// The notice's colours: white on red, the hot letter yellow on red.
const test::AttributeLegend kLegend{{'w', kWarningAttribute}, {'y', Attribute(Colour::Yellow, Colour::Red)}};

TEST(RatingRangeBox, SoundsTheEffectThenShowsTheNotice) {
    Headless<Feedback> h;
    test::FillScreenWithPattern(h);
    EXPECT_FALSE(h.run([&] { RatingRangeBox(h.app); })) << "the box waits for Enter";
    ASSERT_EQ(h.sound->tones.size(), 3u);
    EXPECT_EQ(h.sound->tones[0].frequency, 300);
    EXPECT_EQ(h.sound->tones[2].frequency, 900);

    // White on red over the busy screen, the OK button's hot letter yellow.
    EXPECT_EQ(ScreenPicture(h.page(), {.top = 7, .left = 18, .bottom = 12, .right = 62}, kLegend), R"(
╔═══════════════════════════════════════════╗  wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww
║ Your rating MUST be within the 1-9 range! ║  wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww
║        Press ENTER to resume input        ║  wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww
╟───────────────────────────────────────────╢  wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww
║                    OK                     ║  wwwwwwwwwwwwwwwwwwwwwywwwwwwwwwwwwwwwwwwwwwww
╚═══════════════════════════════════════════╝  wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww
)");
    EXPECT_EQ(h.attr(13, 64), 8) << "shadow";
}

TEST(RatingRangeBox, AKeyTypedDuringTheSoundIsDiscardedAndEnterCloses) {
    Headless<Feedback> h;
    test::FillScreenWithPattern(h);
    auto before = h.page().bytes;
    h.pressAfterTicks(keys::Enter, 1.5);  // while the sound effect plays, before the box
    h.press(keys::Left).press(keys::Enter);
    EXPECT_TRUE(h.run([&] { RatingRangeBox(h.app); }));
    EXPECT_EQ(test::BadKeyBeeps(h), 1) << "the arrow only beeps";
    EXPECT_EQ(h.page().bytes, before);
    EXPECT_EQ(h.app.PollKey(), std::nullopt);
}

}  // namespace
}  // namespace velmor
