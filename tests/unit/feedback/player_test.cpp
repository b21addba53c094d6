// The speaker player: note lengths, pitches, the state carried from string to string, play
// modes, refused strings, the sound effect and the tunes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "feedback/player.h"
#include "feedback/tunes.h"
#include "support/headless.h"

namespace velmor {
namespace {

using test::Headless;

constexpr int64_t kStep = 2500;  // microseconds of one 1/400 s step

int64_t Length(const Tone& tone) { return tone.endMicros - tone.startMicros; }

// A terminal's sleep ends a little after its deadline (poll() counts whole milliseconds). The
// program reads the headless clock plus the lateness gathered so far, which each timed sleep
// adds to.
class LateWakingBackend : public HeadlessBackend {
public:
    // Each timed wait appears to the program to end this many microseconds after its deadline.
    static constexpr int64_t kLateMicros = 700;
    int64_t nowMicros() override { return HeadlessBackend::nowMicros() + lateness_; }
    // The headless clock is advanced only to the deadline minus the lateness so far, so the
    // program reads exactly the deadline. Adding 700 afterwards makes it read 700 late. Untimed
    // waits pass through and add nothing.
    void wait(Machine& machine, std::optional<int64_t> deadlineMicros) override {
        if (!deadlineMicros) return HeadlessBackend::wait(machine, std::nullopt);
        HeadlessBackend::wait(machine, *deadlineMicros - lateness_);
        lateness_ += kLateMicros;
    }

private:
    int64_t lateness_ = 0;
};

// A whole note lasts 96000 / tempo steps, and length n takes 1/n of that. Each dot adds half the
// previous addition, and the fraction is dropped at the end. For example, t120l3c is 96000 / 360 =
// 266.7, giving 266, and forty dots on a 200-step quarter reach just under 400, giving 399.
TEST(MusicString, NoteLengthsCountWholeStepsAndDots) {
    struct Case {
        std::string music;
        int64_t steps;  // the whole note time, sound and silence
    };
    // An eighth at tempo 255 is 96000 / 2040 = 47.06 steps; a quarter at 120 is 200.
    for (auto [music, steps] : {Case{"l8t255g", 47},
                                {"l8t255g..", 82},  // 7/4 of 47.06
                                {"l8t255g.", 70},   // 3/2 of 47.06
                                {"t120d4.", 300},
                                {"t120d4", 200},
                                {"t120d4...", 375},
                                {"t120l3c", 266},
                                {"t120c64", 12},
                                {"t32c1", 3000},
                                {"t120p8", 100},
                                {"t120p8.", 150},
                                {"t255l64c", 5},
                                {"t120c4" + std::string(40, '.'), 399}}) {
        Headless<Feedback> h;
        // The "ml" prefix makes the tone last the whole note, so both the clock and the tone
        // length can be checked against one step count.
        PlayMusic(h.app, "ml" + music);
        EXPECT_EQ(h.app.machine.nowMicros(), steps * kStep) << music;
        // Rows containing "p" are rests: they advance the clock but must produce no tone.
        if (music.find('p') == std::string::npos) {
            ASSERT_EQ(h.sound->tones.size(), 1u) << music;
            EXPECT_EQ(Length(h.sound->tones[0]), steps * kStep) << music << ": legato sounds the whole note";
        } else {
            EXPECT_TRUE(h.sound->tones.empty()) << music << ": a rest is silent";
        }
    }
}

TEST(MusicString, ArticulationSplitsANoteIntoSoundAndSilence) {
    struct Case {
        const char* music;
        int64_t soundSteps;
    };
    // Normal sounds 7/8 of the note and staccato 3/4. At tempo 255 an eighth is 47.06 steps, so
    // staccato gives 35 and normal gives 41 after dropping the fraction.
    for (auto [music, soundSteps] : {Case{"t120c", 175},
                                     {"t120mnc", 175},
                                     {"t120msc", 150},
                                     {"t120mlc", 200},
                                     {"t255l8msc", 35},
                                     {"t255l8c", 41}}) {
        Headless<Feedback> h;
        PlayMusic(h.app, music);
        ASSERT_EQ(h.sound->tones.size(), 1u) << music;
        EXPECT_EQ(Length(h.sound->tones[0]), soundSteps * kStep) << music;
    }
    // The silence belongs to the note: the next one starts after it.
    Headless<Feedback> h;
    PlayMusic(h.app, "t120msce");
    ASSERT_EQ(h.sound->tones.size(), 2u);
    // Staccato c at 120 sounds 150 steps but the following e starts at 200, after the silence.
    EXPECT_EQ(h.sound->tones[1].startMicros, 200 * kStep);
}

TEST(MusicString, PitchesFollowTheOctaveSixTable) {
    struct Case {
        const char* music;
        double frequency;
    };
    // The default octave is 4 and "o2a" is 440 Hz. "#", "+" and "-" give the same enharmonic
    // pitches, letters are case-insensitive, and ">" and "<" stop at octaves 6 and 0.
    for (auto [music, frequency] : {Case{"o2c", 262}, {"o3a", 880},   {"o4c", 1047},  {"O2C", 262},   {"o6b", 7902},
                                    {"o6c", 4186},    {"o0c", 65},    {"o0c#", 69},   {"o4c+", 1109}, {"o4d-", 1109},
                                    {"o2a", 440},     {"o4b-", 1865}, {"o4a#", 1865}, {"o5e-", 2489}, {"o4g-", 1480},
                                    {"o6>c", 4186},   {"o0<c", 65},   {"o3>c", 1047}, {"o3<c", 262},  {"c", 1047}}) {
        Headless<Feedback> h;
        PlayMusic(h.app, music);
        ASSERT_EQ(h.sound->tones.size(), 1u) << music;
        EXPECT_EQ(h.sound->tones[0].frequency, frequency) << music;
    }
    EXPECT_EQ(NoteFrequency(2, 0), 262);
    EXPECT_EQ(NoteFrequency(4, 0), 1047) << "1046.5 rounds up";
    // NoteFrequency accepts octaves 0 to 6 and note indexes 0 to 11, and throws out_of_range
    // beyond them.
    EXPECT_THROW(NoteFrequency(7, 0), std::out_of_range);
    EXPECT_THROW(NoteFrequency(3, 12), std::out_of_range);
}

TEST(MusicString, SettingsCarryOverFromOneStringToTheNext) {
    Headless<Feedback> h;
    EXPECT_EQ(h.app.music.octave, 4);
    EXPECT_EQ(h.app.music.length, 4);
    EXPECT_EQ(h.app.music.tempo, 120);
    EXPECT_EQ(h.app.music.articulation, Articulation::Normal);
    EXPECT_FALSE(h.app.machine.speaker().background());

    // A string of settings alone plays nothing but changes the player's state. The next "c"
    // therefore plays at octave 3 with 96000 / (200 * 16) = 30 steps, 3/4 of which sound.
    PlayMusic(h.app, "o3t200l16ms");
    EXPECT_TRUE(h.sound->tones.empty());
    PlayMusic(h.app, "c");
    ASSERT_EQ(h.sound->tones.size(), 1u);
    EXPECT_EQ(h.sound->tones[0].frequency, 523);
    EXPECT_EQ(Length(h.sound->tones[0]), 22 * kStep) << "3/4 of 30 steps, the fraction dropped";
    EXPECT_EQ(h.app.machine.nowMicros(), 30 * kStep);

    PlayMusic(h.app, ">>>>");
    EXPECT_EQ(h.app.music.octave, 6) << "> stays at octave 6";
    PlayMusic(h.app, "o1<<");
    EXPECT_EQ(h.app.music.octave, 0) << "< stays at octave 0";
    PlayMusic(h.app, "mb");
    EXPECT_TRUE(h.app.machine.speaker().background()) << "the play mode carries over too";
    PlayMusic(h.app, "MF");
    EXPECT_FALSE(h.app.machine.speaker().background());
}

TEST(MusicString, ForegroundReturnsAfterTheLastNoteAndBackgroundAtOnce) {
    Headless<Feedback> fore;
    // Three quarters at 120 make 600 steps, and the foreground call returns only after all of
    // them.
    PlayMusic(fore.app, "t120cde");
    ASSERT_EQ(fore.sound->tones.size(), 3u);
    EXPECT_EQ(fore.app.machine.nowMicros(), 600 * kStep);

    Headless<Feedback> back;
    PlayMusic(back.app, "mbt120cde");
    ASSERT_EQ(back.sound->tones.size(), 3u);
    EXPECT_EQ(back.app.machine.nowMicros(), 0);
    EXPECT_EQ(back.sound->tones[2].startMicros, 400 * kStep) << "queued notes keep their timing";

    // Switching back to the foreground at the end waits for what was queued before.
    Headless<Feedback> both;
    // The trailing "mf" waits for the three queued notes before returning.
    PlayMusic(both.app, "mbt120cdemf");
    EXPECT_EQ(both.app.machine.nowMicros(), 600 * kStep);
}

TEST(MusicString, BrokenStringsAreRefusedWithTheirPositionAndPlayNothing) {
    struct Case {
        const char* music;
        const char* position;
    };
    for (auto [music, position] : {Case{"x", "position 1"}, {"cdx", "position 3"},
                                   {"c d", "position 2"},   {"o7", "position 2"},
                                   {"o", "position 2"},     {"l0", "position 2"},
                                   {"l65", "position 2"},   {"t31", "position 2"},
                                   {"t256", "position 2"},  {"t99999999999999", "position 2"},
                                   {"c65", "position 2"},   {"c0", "position 2"},
                                   {"p0", "position 2"},    {"p", "position 2"},
                                   {"ab-c-", "position 4"}, {"E#", "position 1"},
                                   {"f-", "position 1"},    {"b#", "position 1"},
                                   {"e+", "position 1"},    {"C-", "position 1"},
                                   {"mx", "position 1"},    {"m", "position 1"},
                                   {"c#-", "position 3"}}) {
        Headless<Feedback> h;
        try {
            // Four characters are prefixed, and they set octave 3 and background mode. A refusal
            // must undo both, which is why the octave must still be 4 and the mode foreground
            // afterwards.
            PlayMusic(h.app, std::string("o3mb") + music);
            ADD_FAILURE() << music << " was played";
        } catch (const BadMusicString& refusal) {
            std::string why = refusal.what();
            EXPECT_NE(why.find(std::string("\"o3mb") + music + "\""), std::string::npos) << why;
            // substr(9) skips "position ", and 4 is added for the prefix, so positions in the
            // table are 1-based within the music alone.
            int shown = std::stoi(std::string(position).substr(9)) + 4;
            EXPECT_NE(why.find("position " + std::to_string(shown) + ":"), std::string::npos) << why;
        }
        EXPECT_TRUE(h.sound->tones.empty()) << music;
        EXPECT_EQ(h.app.music.octave, 4) << music << ": a refused string changes nothing";
        EXPECT_FALSE(h.app.machine.speaker().background()) << music;
    }
}

TEST(SoundEffect, ForegroundReturnsWhenTheThirdToneStartsBackgroundAtOnce) {
    Headless<Feedback> fore;
    SoundEffect(fore.app);
    ASSERT_EQ(fore.sound->tones.size(), 3u);
    struct Expected {
        double frequency, startTicks, endTicks;
    };
    // These are the three tones in timer ticks of 1/18.2 s: 300 Hz for one tick, 1200 Hz for two,
    // 900 Hz for three. Tones are compared within 2 microseconds.
    const Expected expected[] = {{300, 0, 1}, {1200, 1, 3}, {900, 3, 6}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(fore.sound->tones[i].frequency, expected[i].frequency);
        EXPECT_NEAR(fore.sound->tones[i].startMicros, expected[i].startTicks * 1e6 / 18.2, 2);
        EXPECT_NEAR(fore.sound->tones[i].endMicros, expected[i].endTicks * 1e6 / 18.2, 2);
    }
    // The foreground call returns at tick 3, when the third tone starts, not when it ends.
    EXPECT_NEAR(fore.ticks(), 3, 0.001);

    Headless<Feedback> back;
    PlayMusic(back.app, "mb");
    SoundEffect(back.app);
    EXPECT_EQ(back.app.machine.nowMicros(), 0);
    ASSERT_EQ(back.sound->tones.size(), 3u);
    EXPECT_EQ(back.sound->tones, fore.sound->tones) << "the same tones, while the caller goes on";

    Headless<Feedback> late(std::make_unique<LateWakingBackend>());
    SoundEffect(late.app);
    // Tone times must not drift even though each wait ends 700 microseconds late.
    EXPECT_EQ(late.sound->tones, fore.sound->tones) << "the tones join exactly on a clock that wakes late";
}

TEST(SoundEffect, ATypedAheadKeyDoesNotStopTheClockAndStaysWaiting) {
    for (bool withWaitHook : {false, true}) {
        Headless<Feedback> h;
        int hookRuns = 0;
        if (withWaitHook) h.app.machine.setWaitHook([&] { ++hookRuns; });
        // A key typed before the sound is noticed as waiting. Foreground waits must not end early
        // because of it, and it must still be readable afterwards.
        h.pressAfterTicks(keys::Enter, 0);
        h.app.machine.keyWaiting();
        SoundEffect(h.app);
        PlayMusic(h.app, "t120c");
        // The quarter note waits for the effect's third tone to end at tick 6, then adds 200
        // steps, that is 200 * 18.2 / 400 ticks.
        EXPECT_NEAR(h.ticks(), 6 + 200 * 18.2 / 400, 0.001) << withWaitHook;  // after the third tone
        EXPECT_EQ(h.app.PollKey(), keys::Enter) << withWaitHook;
        EXPECT_LT(hookRuns, 10) << "the foreground waits sleep, they do not spin";
    }
}

TEST(Tunes, OnlyOneToNineteenPlay) {
    // Numbers outside 1 to 19, including negative and large ones, must not play, advance the clock
    // or change the tempo.
    for (int k : {0, 20, -1, 32767}) {
        Headless<Feedback> h;
        PlayTune(h.app, k);
        EXPECT_TRUE(h.sound->tones.empty()) << k;
        EXPECT_EQ(h.app.machine.nowMicros(), 0) << k;
        EXPECT_EQ(h.app.music.tempo, 120) << k;
    }
}

TEST(Tunes, EveryTuneIsValidAndPlaysOnAFreshPlayer) {
    // Each tune starts from the default settings here, unlike the chained milestone test below.
    for (int k = 1; k <= kMilestoneTuneCount; ++k) {
        Headless<Feedback> h;
        EXPECT_NO_THROW(PlayTune(h.app, k)) << k;
        EXPECT_GT(h.sound->tones.size(), 3u) << k;
    }
}

void ExpectOpeningTuneLegato(Headless<Feedback>& h) {
    PlayOpeningTune(h.app);
    const auto& tones = h.sound->tones;
    ASSERT_EQ(tones.size(), 52u);
    EXPECT_EQ(tones.front().frequency, 1109) << "C# of octave 4";
    EXPECT_EQ(tones[16].frequency, 2794) << "F of octave 5 before the rest";
    EXPECT_EQ(tones.back().frequency, 1109);
    for (size_t i = 1; i < tones.size(); ++i)
        if (i != 17) {
            // Index 17 is skipped because the rest comes between tones 16 and 17.
            EXPECT_EQ(tones[i].startMicros, tones[i - 1].endMicros) << "legato, note " << i;
        }
    // 52 sixty-fourths of 7 steps at tempo 200 and a dotted eighth rest of 90 steps.
    EXPECT_EQ(tones[17].startMicros - tones[16].endMicros, 90 * kStep);
    EXPECT_EQ(tones.back().endMicros, (52 * 7 + 90) * kStep) << "the tune lasts its exact length";
    EXPECT_GE(h.app.machine.nowMicros(), tones.back().endMicros) << "returns after the last note";
    // Lateness may delay only the return, and by less than a millisecond, not the tones.
    EXPECT_LT(h.app.machine.nowMicros(), tones.back().endMicros + 1000);
    EXPECT_EQ(h.app.music.articulation, Articulation::Legato);
}

TEST(Tunes, OpeningTuneIsALegatoRunInTheForeground) {
    Headless<Feedback> exact;
    ExpectOpeningTuneLegato(exact);
    SCOPED_TRACE("on a clock that wakes late");
    Headless<Feedback> late(std::make_unique<LateWakingBackend>());
    // Both runs go through the same checks, so exact tone timing must survive a clock that wakes
    // late.
    ExpectOpeningTuneLegato(late);
}

// Tunes are played in order on one player, so each is parsed with the octave, tempo, articulation
// and play mode the previous one left.
TEST(Tunes, MilestonesInOrderInheritWhatTheTuneBeforeLeft) {
    Headless<Feedback> h;
    PlayOpeningTune(h.app);

    size_t before = h.sound->tones.size();
    PlayTune(h.app, 1);
    EXPECT_FALSE(h.app.machine.speaker().background()) << "tune 1 ends in the foreground";
    EXPECT_EQ(h.app.machine.nowMicros(), h.sound->tones.back().endMicros) << "tune 1 legato, waited for";
    EXPECT_EQ(h.sound->tones[before + 1].startMicros, h.sound->tones[before].endMicros);

    PlayTune(h.app, 2);
    EXPECT_FALSE(h.app.machine.speaker().background());
    PlayTune(h.app, 3);
    EXPECT_TRUE(h.app.machine.speaker().background()) << "tune 3 leaves the background on";
    // In background mode the call returns while notes are still queued past the current time.
    EXPECT_LT(h.app.machine.nowMicros(), h.app.machine.speaker().queueEndMicros());
    EXPECT_EQ(h.app.music.articulation, Articulation::Normal);

    // Tunes 4 to 9 leave the tempo at 255, which tune 10 relies on.
    for (int k = 4; k <= 9; ++k) PlayTune(h.app, k);
    EXPECT_EQ(h.app.music.tempo, 255);
    before = h.sound->tones.size();
    PlayTune(h.app, 10);
    EXPECT_TRUE(h.app.machine.speaker().background());
    // "o2g8...": an eighth at tempo 255, 47 steps of which 7/8 sound.
    EXPECT_EQ(h.sound->tones[before].frequency, 392);
    EXPECT_EQ(Length(h.sound->tones[before]), 41 * kStep);
    EXPECT_EQ(h.sound->tones[before + 1].startMicros - h.sound->tones[before].startMicros, 47 * kStep);
    // The remaining tunes must still parse after inheriting everything before them.
    for (int k = 11; k <= 19; ++k) EXPECT_NO_THROW(PlayTune(h.app, k)) << k;
}

}  // namespace
}  // namespace velmor
