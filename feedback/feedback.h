#pragma once
// The feedback layer's share of the run-wide state: the music player's settings, which every
// music string and tone starts from.
#include <array>
#include <string>

#include "ui/console.h"

namespace velmor {

enum class Articulation { Normal, Legato, Staccato };

// Octave, default note length, tempo and articulation; the play mode (foreground or background)
// is the speaker's own (Speaker::setBackground), switched by MF and MB.
struct MusicState {
    int octave = 4;
    int length = 4;
    int tempo = 120;
    Articulation articulation = Articulation::Normal;
};

// Lists of text lines numbered 1 to 20 (entry 0 unused), like MessageLines.
using TextLines = std::array<std::string, 21>;

class Feedback : public Console {
public:
    using Console::Console;
    MusicState music;
};

}  // namespace velmor
