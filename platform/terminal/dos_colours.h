#pragma once
// The PC's sixteen colours on a terminal's palette, and how an attribute byte is shown with
// as many colours as the terminal has.
#include <cstdint>

namespace velmor {

// The terminal palette index (ANSI order) of DOS colour 0 to 15.
int AnsiOfDosColour(int dosColour);

enum class ColourMode {
    Full,       // 16 colours and a pair for each of the 256 attributes
    Eight,      // 8 colours, 64 pairs: bright foregrounds by bold, no bright backgrounds
    Monochrome  // no colours: a coloured background shows as reverse video
};

// How one attribute byte is shown: a colour pair and two video attributes.
struct CellLook {
    int pair = 0;
    bool bold = false;
    bool reverse = false;
    friend bool operator==(const CellLook&, const CellLook&) = default;
};
CellLook LookOfAttribute(uint8_t attribute, ColourMode mode);

// The pairs a mode uses, numbered 1 to pairCount (and pair 0 for Eight), with their colours as
// DOS colours (0 to 15), which the terminal's palette then shows (AnsiOfDosColour, or a
// palette of the program's choosing).
struct PairColours {
    int foreground;
    int background;
};
int PairCount(ColourMode mode);
PairColours DosColoursOfPair(int pair, ColourMode mode);

}  // namespace velmor
