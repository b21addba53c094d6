// Milestone praise: the lines for every milestone, their sounds and pauses, the wipe at 200,
// and the notice box.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "feedback/player.h"
#include "feedback/praise.h"
#include "support/headless.h"
#include "support/screen_picture.h"
#include "ui/screen.h"

namespace velmor {
namespace {

using test::Headless;
using test::ScreenPicture;

// The attribute byte packs the foreground into its low four bits and the background into the next
// four, so this is 14 + 64 = 78.
constexpr int kPraiseAttribute = 14 + 16 * 4;  // yellow on red
// The field's unused tail shares the red background in both halves of the attribute, so blanked
// cells show nothing.
constexpr int kBlankedAttribute = 4 + 16 * 4;  // red on red

// One praised count, the exact line ShowPraise should write for the name "Ann", and the pause in
// ticks that should follow the milestone's sound.
struct Milestone {
    int count;
    std::string lineForAnn;
    int pauseTicks;
};

// Twenty-one rows: each multiple of 10 from 10 to 190, then 195 and 200, which have their own
// sounds.
const Milestone kMilestones[] = {
    {10, "Terrific, Ann, your first 10 ideas!", 18},
    {20, "Wonderful, Ann, your score is 20 now!", 18},
    {30, "Keep it up, Ann, already 30 ideas now!", 90},
    {40, "Marvellous, Ann, you just reached 40 ideas!", 72},
    {50, "Great, Ann, you just hit the 50 mark!", 54},
    {60, "By golly, Ann, you now have 60 of them!", 72},
    {70, "You must be a crea-genius, Ann: 70 ideas!", 36},
    {80, "Fantastic, Ann, no fewer than 80 ideas!", 72},
    {90, "Super, Ann, 90 of them now!", 36},
    {100, "Incredible, Ann, you just hit the 100 mark!", 25},
    {110, "Amazing, Ann, still going strong!", 25},
    {120, "Keep the creative juices flowing, Ann!", 25},
    {130, "This is spectacular, Ann, 130 ideas in all!", 25},
    {140, "How smashing, Ann, I admire you!", 25},
    {150, "This is breathtaking, Ann, 150 ideas!", 25},
    {160, "Ann, you are a creative wizzard!", 30},
    {170, "Magnificent, Ann, my congratulations!", 25},
    {180, "A fabulous result, Ann, 180 ideas now!", 25},
    {190, "You're almost at the happy end, Ann!", 36},
    {195, "Attention, Ann, only 5 ideas to go now!", 72},
    {200, "Wow, you have made it to the top, Ann!", 72},
};

// The idea field as the idea generation places it.
constexpr FieldPlace kIdeaField{.row = 20, .column = 18, .width = 52};

// An idea field as the stage leaves it, so that the blanking shows.
void DrawIdeaField(Headless<Feedback>& h) { VideoPrint(h.app, std::string(60, 'x'), 20, 15, 30); }

// DrawIdeaField puts 60 'x' cells at columns 15 to 74, so the 52-wide field (columns 18 to 69) has
// three untouched cells on its left and five on its right. For "Super, Ann, 90 of them now!" (27
// letters), the line fills columns 18 to 44 and blanks fill columns 45 to 69, which is 25 = 52 -
// 27.
TEST(ShowPraise, WritesTheLineOverTheBlankedIdeaField) {
    for (const Milestone& m : kMilestones) {
        Headless<Feedback> h;
        DrawIdeaField(h);
        ShowPraise(h.app, "Ann", m.count, kIdeaField);
        int length = static_cast<int>(m.lineForAnn.size());
        EXPECT_EQ(h.text(20, 18, length), m.lineForAnn) << m.count;
        EXPECT_EQ(h.attr(20, 18), kPraiseAttribute) << m.count;
        // Column 17 + length is the line's last letter, still in praise colours.
        EXPECT_EQ(h.attr(20, 17 + length), kPraiseAttribute) << m.count;
        EXPECT_EQ(h.text(20, 18 + length, 52 - length), std::string(52 - length, ' ')) << m.count;
        // Column 69 is the field's last column, 18 + 52 - 1.
        EXPECT_EQ(h.attr(20, 69), kBlankedAttribute) << m.count;
        EXPECT_EQ(h.text(20, 15, 3), "xxx") << "outside the field nothing changes";
        EXPECT_EQ(h.text(20, 70, 5), "xxxxx");
        EXPECT_EQ(h.cursor().row, 20);
        EXPECT_EQ(h.cursor().column, 18 + length) << "the cursor stays after the line";
        // ShowPraise only draws, so the sound stays silent.
        EXPECT_TRUE(h.sound->tones.empty());
    }
}

// The fixed words of each line fit around the name within 52 columns, and only the name is
// shortened. For the count 10, "Terrific, " (10) and ", your first 10 ideas!" (22) leave 52 - 32 =
// 20 letters. For 70 there are 14 letters left, for 160 there are 23, and for 200 there are 17.
TEST(ShowPraise, AnEmptyNameKeepsTheCommaAndALongNameIsCutNeverThePraise) {
    struct Case {
        std::string name;
        int count;
        std::string line;
    };
    // Forty-five letters is longer than the room any line leaves, so every long-name case is cut.
    const std::string longName(45, 'N');
    auto cut = [&](size_t n) { return longName.substr(0, n); };
    for (const Case& c : {Case{"", 10, "Terrific, , your first 10 ideas!"},
                          {"", 160, ", you are a creative wizzard!"},
                          {"", 90, "Super, , 90 of them now!"},
                          {cut(20), 10, "Terrific, " + cut(20) + ", your first 10 ideas!"},
                          {longName, 10, "Terrific, " + cut(20) + ", your first 10 ideas!"},
                          {longName, 70, "You must be a crea-genius, " + cut(14) + ": 70 ideas!"},
                          {longName, 160, cut(23) + ", you are a creative wizzard!"},
                          {longName, 200, "Wow, you have made it to the top, " + cut(17) + "!"}}) {
        SCOPED_TRACE(std::to_string(c.name.size()) + " letters, " + std::to_string(c.count) + " ideas");
        Headless<Feedback> h;
        DrawIdeaField(h);
        ShowPraise(h.app, c.name, c.count, kIdeaField);
        // Guards the expected lines themselves, so that a wrong case cannot pass by spilling past
        // the field.
        EXPECT_LE(c.line.size(), 52u);
        EXPECT_EQ(h.text(20, 18, static_cast<int>(c.line.size())), c.line);
        EXPECT_EQ(h.text(20, 70, 5), "xxxxx") << "nothing past the field";
    }
}

// Counts that are not milestones include zero, negatives, counts above 200, and every count from 1
// to 200 except the 21 in the table. Neither call may touch a screen byte, play a tone or move the
// clock.
TEST(PraiseMilestone, OtherCountsShowAndPlayNothing) {
    std::vector<int> counts{0, 201, 1000, -10};
    for (int count = 1; count <= 200; ++count)
        if (count % 10 != 0 && count != 195) counts.push_back(count);
    for (int count : counts) {
        Headless<Feedback> h;
        DrawIdeaField(h);
        auto before = h.page().bytes;
        PraiseMilestone(h.app, "Ann", count, kIdeaField);
        ShowPraise(h.app, "Ann", count, kIdeaField);
        EXPECT_EQ(h.page().bytes, before) << count;
        EXPECT_TRUE(h.sound->tones.empty()) << count;
        // A clock still at zero shows that no pause was taken.
        EXPECT_EQ(h.app.machine.nowMicros(), 0) << count;
    }
}

// A fresh machine plays the sound on its own: tune count/10 up to 190 (so 10 gives tune 1 and 190
// gives tune 19), the sound effect at 195, and the opening tune at 200. The praise must play the
// same tones, and its extra time on the clock is the pause.
TEST(PraiseMilestone, PlaysTheRowsSoundThenPausesForItsTicks) {
    for (const Milestone& m : kMilestones) {
        // The sound alone on a player in the same state: what the praise must play.
        Headless<Feedback> alone;
        if (m.count <= 190) PlayTune(alone.app, m.count / 10);
        if (m.count == 195) SoundEffect(alone.app);
        if (m.count == 200) PlayOpeningTune(alone.app);
        ASSERT_FALSE(alone.sound->tones.empty()) << m.count;

        Headless<Feedback> h;
        DrawIdeaField(h);
        PraiseMilestone(h.app, "Ann", m.count, kIdeaField);
        EXPECT_EQ(h.sound->tones, alone.sound->tones) << m.count;
        // The pause counts whole tick boundaries from where the sound left the clock.
        double pause = h.ticks() - alone.ticks();
        // The pause ends on whole tick boundaries counted from where the sound stopped, so it can
        // be up to one tick short. With 18 ticks, any value from just over 16.999 to 18.001
        // passes.
        EXPECT_LE(pause, m.pauseTicks + 0.001) << m.count;
        EXPECT_GT(pause, m.pauseTicks - 1.001) << m.count;
        // At 200 the wipe clears the screen, so the line cannot be read back.
        if (m.count != 200) {
            EXPECT_EQ(h.text(20, 18, static_cast<int>(m.lineForAnn.size())), m.lineForAnn);
        }
    }
}

// At 195 there are three tones starting at 300 Hz. At 200 there are 52 opening-tune tones starting
// at 1109 Hz, then every one of the 25 × 80 cells becomes a blank with attribute 14 + 16 and the
// cursor returns to row 1, column 1.
TEST(PraiseMilestone, At195TheSoundEffectAt200TheOpeningTuneAndAWipe) {
    Headless<Feedback> at195;
    PraiseMilestone(at195.app, "Ann", 195, kIdeaField);
    ASSERT_EQ(at195.sound->tones.size(), 3u);
    EXPECT_EQ(at195.sound->tones[0].frequency, 300);

    Headless<Feedback> at200;
    DrawIdeaField(at200);
    PraiseMilestone(at200.app, "Ann", 200, kIdeaField);
    EXPECT_EQ(at200.sound->tones.size(), 52u) << "the opening tune";
    EXPECT_EQ(at200.sound->tones.front().frequency, 1109);
    for (int row = 1; row <= 25; ++row)
        for (int column = 1; column <= 80; ++column) {
            ASSERT_EQ(at200.ch(row, column), ' ') << row << "," << column;
            ASSERT_EQ(at200.attr(row, column), 14 + 16 * 1) << row << "," << column;
        }
    EXPECT_EQ(at200.cursor(), (Cursor{1, 1, false}));
}

// A reference run gives the tick at which tune 1 ends. A key 5 ticks into the following 18-tick
// pause ends the pause there and is consumed.
TEST(PraiseMilestone, AKeyCutsThePauseAndIsDiscarded) {
    // Tune 1 plays in the foreground and ends at tick `end`; the pause of 18 ticks follows.
    Headless<Feedback> alone;
    PlayTune(alone.app, 1);
    double end = alone.ticks();

    Headless<Feedback> h;
    h.pressAfterTicks(Key{'a', 0}, end + 5);
    PraiseMilestone(h.app, "Ann", 10, kIdeaField);
    EXPECT_NEAR(h.ticks(), end + 5, 0.01) << "the key ended the pause at once";
    EXPECT_EQ(h.app.PollKey(), std::nullopt) << "and was discarded";
    // The script has delivered its key and holds no more.
    EXPECT_EQ(h.script.keysLeft(), 0u);

    // A key typed while the tune plays is thrown away by the pause, which then runs in full.
    Headless<Feedback> early;
    // Pressed halfway through the tune, so the pause's flush drops this key and the full 18 ticks
    // still pass.
    early.pressAfterTicks(Key{'b', 0}, end / 2);
    PraiseMilestone(early.app, "Ann", 10, kIdeaField);
    EXPECT_NEAR(early.ticks() - end, 18, 1);
    EXPECT_EQ(early.app.PollKey(), std::nullopt);
}

// Remembers the screen at every wait point to see the box while it is open.
struct WatchedNotice {
    // Each row gets its own letter (b to z) and one of seven attributes, so a cell left unrestored
    // cannot match.
    Headless<Feedback> h;
    TextPage seen;
    TextPage before;
    WatchedNotice() {
        for (int row = 1; row <= 25; ++row)
            VideoPrint(h.app, std::string(80, static_cast<char>('a' + row)), row, 1, 16 + row % 7);
        before = h.page();
        // The hook copies the page at each wait, so seen holds the screen during the box's last
        // wait, before it is restored.
        h.app.machine.setWaitHook([this] { seen = h.page(); });
    }
};

// The box covers rows 10 to 16 and columns 39 to 76, with its shadow one row lower and two columns
// further right. The time is 3 ticks of sound effect plus a 127-tick wait.
TEST(NoticeBox, ShowsFiveLinesForAboutSevenSecondsAndRestoresTheScreen) {
    WatchedNotice box;
    MaximumIdeasNotice(box.h.app);
    const TextPage& s = box.seen;
    EXPECT_EQ(ScreenPicture(s, {.top = 10, .left = 39, .bottom = 16, .right = 76}, {{'w', kWarningAttribute}}), R"(
╔════════════════════════════════════╗  wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww
║  You have reached the maximum      ║  wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww
║  number of ideas (200) that can be ║  wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww
║  entered into this program.        ║  wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww
║  You will now automatically be     ║  wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww
║  moved to the next menu item.      ║  wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww
╚════════════════════════════════════╝  wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww
)");
    EXPECT_EQ(s.attr(17, 78), 8) << "shadow";
    ASSERT_EQ(box.h.sound->tones.size(), 3u);
    EXPECT_EQ(box.h.sound->tones[0].frequency, 300);
    EXPECT_NEAR(box.h.ticks(), 3 + 127, 1);
    EXPECT_EQ(box.h.page().bytes, box.before.bytes);
}

TEST(NoticeBox, AKeyClosesItEarlyAndIsDiscarded) {
    WatchedNotice box;
    // Entries 1 to 5 are drawn at rows 11 to 15 from column 42. An empty entry shows blanks there.
    TextLines lines{};
    lines[1] = "first";
    lines[3] = "third";
    lines[6] = "never shown";
    // Enter at tick 20 closes the box at that tick rather than after the full wait.
    box.h.pressAfterTicks(keys::Enter, 20);
    NoticeBox(box.h.app, lines);
    EXPECT_NEAR(box.h.ticks(), 20, 0.01);
    EXPECT_EQ(box.seen.text(11, 42, 5), "first");
    EXPECT_EQ(box.seen.text(12, 42, 5), "     ");
    EXPECT_EQ(box.seen.text(13, 42, 5), "third");
    // Row 16 is the frame's bottom edge, so a sixth entry has nowhere to appear.
    EXPECT_EQ(box.seen.text(16, 42, 5), std::string(5, '\xCD')) << "line 6 is not shown; the frame is";
    EXPECT_EQ(box.h.app.PollKey(), std::nullopt);
    EXPECT_EQ(box.h.page().bytes, box.before.bytes);
}

}  // namespace
}  // namespace velmor
