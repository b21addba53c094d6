#include "feedback/player.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "feedback/tunes.h"
#include "platform/cp437.h"
#include "platform/speaker.h"

namespace velmor {
namespace {

// The player counts time in whole steps of 1/400 s and drops fractions.
constexpr int64_t kMicrosPerStep = 2500;
// A whole note lasts 240 / tempo seconds: 96000 steps divided by the tempo.
constexpr int64_t kWholeNoteSteps = 240 * 400;
// Dots beyond this many can no longer change a whole step (lengths have at most 16320 as divisor).
constexpr int kDotsThatCount = 30;

struct Range {
    int low, high;
    const char* name;
};
constexpr Range kOctaveRange{0, 6, "octave"};
constexpr Range kLengthRange{1, 64, "length"};
constexpr Range kTempoRange{32, 255, "tempo"};

// Semitones above C of the note letters A to G.
constexpr std::array<int, 7> kLetterSemitones{9, 11, 0, 2, 4, 5, 7};

struct Accidental {
    char sign;
    int shift;
};
constexpr std::array<Accidental, 3> kAccidentals{{{'#', 1}, {'+', 1}, {'-', -1}}};
// Notes the notation does not name: C-, E#, F- and B# (E+ and B+ are E# and B#).
constexpr std::array<Accidental, 4> kUnnamedNotes{{{'C', -1}, {'E', 1}, {'F', -1}, {'B', 1}}};

// How much of a note's time sounds under each articulation; the rest is silence.
struct SoundShare {
    Articulation articulation;
    int numerator, denominator;
};
constexpr std::array<SoundShare, 3> kSoundShares{
    {{Articulation::Normal, 7, 8}, {Articulation::Legato, 1, 1}, {Articulation::Staccato, 3, 4}}};

enum class Kind { Note, Rest, Octave, OctaveUp, OctaveDown, Length, Tempo, Articulate, Foreground, Background };

struct MusicCommand {
    Kind kind;
    int value = 0;   // a note's semitone above C; the number of O, L and T
    int length = 0;  // a note's or rest's own length; 0: the default length
    int dots = 0;
    Articulation articulation = Articulation::Normal;
};

// The two-letter commands M?: articulation and play mode.
struct ModeCommand {
    char letter;
    MusicCommand command;
};
constexpr std::array<ModeCommand, 5> kModeCommands{{
    {'N', {Kind::Articulate, 0, 0, 0, Articulation::Normal}},
    {'L', {Kind::Articulate, 0, 0, 0, Articulation::Legato}},
    {'S', {Kind::Articulate, 0, 0, 0, Articulation::Staccato}},
    {'F', {Kind::Foreground}},
    {'B', {Kind::Background}},
}};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Reads a whole music string into commands, refusing it at the first thing outside the notation.
class MusicReader {
public:
    explicit MusicReader(std::string_view music) : music_(music) {}

    std::vector<MusicCommand> commands() {
        std::vector<MusicCommand> all;
        while (at_ < music_.size()) all.push_back(command());
        return all;
    }

private:
    MusicCommand command() {
        size_t start = at_;
        char c = static_cast<char>(UpperAscii(static_cast<uint8_t>(music_[at_++])));
        if (c >= 'A' && c <= 'G') return note(c, start);
        switch (c) {
            case 'O': return {Kind::Octave, number(kOctaveRange)};
            case 'L': return {Kind::Length, number(kLengthRange)};
            case 'T': return {Kind::Tempo, number(kTempoRange)};
            case '>': return {Kind::OctaveUp};
            case '<': return {Kind::OctaveDown};
            case 'P': {
                MusicCommand rest{Kind::Rest};
                rest.length = number(kLengthRange);
                rest.dots = dots();
                return rest;
            }
            case 'M': return mode(start);
            default: refuse("undefined command", start);
        }
    }

    MusicCommand note(char letter, size_t start) {
        int shift = 0;
        if (at_ < music_.size())
            for (const Accidental& accidental : kAccidentals)
                if (music_[at_] == accidental.sign) {
                    shift = accidental.shift;
                    ++at_;
                    break;
                }
        for (const Accidental& unnamed : kUnnamedNotes)
            if (unnamed.sign == letter && unnamed.shift == shift)
                refuse("no such note " + std::string(music_.substr(start, at_ - start)), start);
        MusicCommand played{Kind::Note, kLetterSemitones[letter - 'A'] + shift};
        if (at_ < music_.size() && IsDigit(music_[at_])) played.length = number(kLengthRange);
        played.dots = dots();
        return played;
    }

    MusicCommand mode(size_t start) {
        if (at_ < music_.size())
            for (const ModeCommand& mode : kModeCommands)
                if (UpperAscii(static_cast<uint8_t>(music_[at_])) == mode.letter) {
                    ++at_;
                    return mode.command;
                }
        refuse("undefined command", start);
    }

    int number(const Range& range) {
        size_t start = at_;
        long value = 0;
        while (at_ < music_.size() && IsDigit(music_[at_])) {
            value = std::min(value * 10 + (music_[at_] - '0'), 1000000L);  // far out of range is enough
            ++at_;
        }
        if (at_ == start) refuse(std::string("missing ") + range.name, start);
        if (value < range.low || value > range.high)
            refuse(std::string(range.name) + " " + std::string(music_.substr(start, at_ - start)) + " is not " +
                       std::to_string(range.low) + " to " + std::to_string(range.high),
                   start);
        return static_cast<int>(value);
    }

    int dots() {
        int count = 0;
        while (at_ < music_.size() && music_[at_] == '.') ++count, ++at_;
        return count;
    }

    [[noreturn]] void refuse(const std::string& why, size_t position) const {
        throw BadMusicString("music string \"" + std::string(music_) + "\", position " + std::to_string(position + 1) +
                             ": " + why);
    }

    std::string_view music_;
    size_t at_ = 0;
};

// Whole steps of a note or rest of length n with dots: 240 / (tempo * n) seconds, times 3/2 for
// one dot, 7/4 for two, and so on; the fraction of a step is dropped.
int64_t NoteSteps(int tempo, int length, int dots) {
    int counted = std::min(dots, kDotsThatCount);
    int64_t numerator = kWholeNoteSteps * ((int64_t{2} << counted) - 1);
    int64_t denominator = (int64_t{tempo} * length) << counted;
    return numerator / denominator;
}

int64_t SoundingSteps(int64_t steps, Articulation articulation) {
    for (const SoundShare& share : kSoundShares)
        if (share.articulation == articulation) return steps * share.numerator / share.denominator;
    return steps;
}

void PlayNote(Feedback& fb, const MusicCommand& command) {
    const MusicState& state = fb.music;
    int64_t steps = NoteSteps(state.tempo, command.length != 0 ? command.length : state.length, command.dots);
    if (command.kind == Kind::Rest) {
        fb.machine.speaker().note(0, steps * kMicrosPerStep, 0);
        return;
    }
    int64_t sounding = SoundingSteps(steps, state.articulation);
    fb.machine.speaker().note(NoteFrequency(state.octave, command.value), steps * kMicrosPerStep,
                              sounding * kMicrosPerStep);
}

void Perform(Feedback& fb, const MusicCommand& command) {
    MusicState& state = fb.music;
    switch (command.kind) {
        case Kind::Note:
        case Kind::Rest: PlayNote(fb, command); break;
        case Kind::Octave: state.octave = command.value; break;
        case Kind::OctaveUp: state.octave = std::min(state.octave + 1, kOctaveRange.high); break;
        case Kind::OctaveDown: state.octave = std::max(state.octave - 1, kOctaveRange.low); break;
        case Kind::Length: state.length = command.value; break;
        case Kind::Tempo: state.tempo = command.value; break;
        case Kind::Articulate: state.articulation = command.articulation; break;
        case Kind::Foreground: fb.machine.speaker().setBackground(false); break;
        case Kind::Background: fb.machine.speaker().setBackground(true); break;
    }
}

struct TickTone {
    double frequency, ticks;
};
constexpr std::array<TickTone, 3> kSoundEffect{{{300, 1}, {1200, 2}, {900, 3}}};

}  // namespace

void PlayMusic(Feedback& fb, std::string_view music) {
    for (const MusicCommand& command : MusicReader(music).commands()) Perform(fb, command);
    // A string that ends in the foreground also waits for notes it queued in the background.
    if (!fb.machine.speaker().background()) fb.machine.speaker().waitUntilQuiet();
}

void PlayTone(Feedback& fb, double frequency, double ticks) {
    fb.machine.speaker().tone(frequency, TicksToMicros(ticks));
}

int NoteFrequency(int octave, int semitone) {
    if (octave < kOctaveRange.low || octave > kOctaveRange.high || semitone < 0 || semitone >= 12)
        throw std::out_of_range("no note in octave " + std::to_string(octave) + ", semitone " +
                                std::to_string(semitone));
    int divisor = 1 << (kOctaveRange.high - octave);
    return (2 * kOctave6Frequencies[semitone] + divisor) / (2 * divisor);  // halves round up
}

void SoundEffect(Feedback& fb) {
    fb.machine.speaker().announceEffect();
    for (const TickTone& tone : kSoundEffect) PlayTone(fb, tone.frequency, tone.ticks);
}

void PlayOpeningTune(Feedback& fb) { PlayMusic(fb, kOpeningTune); }

void PlayTune(Feedback& fb, int k) {
    if (k < 1 || k > kMilestoneTuneCount) return;
    for (std::string_view music : kMilestoneTunes[k])
        if (!music.empty()) PlayMusic(fb, music);
}

}  // namespace velmor
