// The notice for a weight or rating outside 1 to 9: the sound effect, then the OK box.
#include <gtest/gtest.h>

#include <string>

#include "feedback/rating_range_box.h"
#include "support/busy_screen.h"
#include "support/headless.h"

namespace velmor {
namespace {

using test::Headless;

TEST(RatingRangeBox, SoundsTheEffectThenShowsTheNotice) {
    Headless<Feedback> h;
    test::FillScreenWithPattern(h);
    EXPECT_FALSE(h.run([&] { RatingRangeBox(h.app); })) << "the box waits for Enter";
    ASSERT_EQ(h.sound->tones.size(), 3u);
    EXPECT_EQ(h.sound->tones[0].frequency, 300);
    EXPECT_EQ(h.sound->tones[2].frequency, 900);

    EXPECT_EQ(h.ch(7, 18), 201);
    EXPECT_EQ(h.ch(12, 62), 188);
    EXPECT_EQ(h.attr(7, 18), 15 + 16 * 4);
    EXPECT_EQ(h.text(8, 19, 43), " Your rating MUST be within the 1-9 range! ");
    EXPECT_EQ(h.text(9, 19, 43), "        Press ENTER to resume input        ");
    EXPECT_EQ(h.ch(10, 18), 199);
    EXPECT_EQ(h.ch(10, 62), 182);
    EXPECT_EQ(h.text(11, 39, 2), "OK");
    EXPECT_EQ(h.attr(11, 39), 14 + 16 * 4) << "the hot letter";
    EXPECT_EQ(h.attr(11, 40), 15 + 16 * 4);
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
