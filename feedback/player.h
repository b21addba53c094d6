#pragma once
// The speaker player: music strings in a note notation and plain tones, both starting from the
// run-wide MusicState and the speaker's play mode that the previous one left.
#include <stdexcept>
#include <string_view>

#include "feedback/feedback.h"

namespace velmor {

// A music string that breaks the notation: a programming error, named with its position.
struct BadMusicString : std::invalid_argument {
    using std::invalid_argument::invalid_argument;
};

// Plays a music string (A-G with #/+/-, lengths and dots, O, <, >, L, T, P, MN/ML/MS, MF/MB).
// The whole string is checked before anything plays: a bad one throws BadMusicString and
// leaves sound and state untouched. In the foreground it returns when its last note has ended.
void PlayMusic(Feedback& fb, std::string_view music);
// A plain tone of `ticks` timer ticks (fractions allowed). Foreground: returns when it starts.
void PlayTone(Feedback& fb, double frequency, double ticks);
// Frequency in Hz of a semitone (0 = C .. 11 = B) in an octave 0..6.
int NoteFrequency(int octave, int semitone);

// 300 Hz for 1 tick, 1200 Hz for 2 ticks, 900 Hz for 3 ticks.
void SoundEffect(Feedback& fb);
void PlayOpeningTune(Feedback& fb);
// Tune k, 1 to 19; any other k plays nothing.
void PlayTune(Feedback& fb, int k);

}  // namespace velmor
