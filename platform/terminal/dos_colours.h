#pragma once
// The PC's sixteen colours on a terminal's palette, and how an attribute byte is shown with
// as many colours as the terminal has.
#include <cstdint>

namespace velmor {

// The terminal palette index (ANSI order) of DOS colour 0 to 15.
int AnsiOfDosColour(int dosColour);

enum class ColourMode {
    Full,       // 16 colours and a pair for each foreground and background
    Eight,      // 8 colours, 64 pairs: bright foregrounds by bold, no bright backgrounds
    Monochrome  // no colours: a coloured background shows as reverse video
};

// The colours of a cell as the PC's text mode showed them, blinking on: bit 7 of an attribute
// is not a bright background but a blinking foreground on the background colour AND 7.
struct CellColours {
    uint8_t foreground;  // 0 to 15
    uint8_t background;  // 0 to 7 from an attribute; 8 to 15 only for a blank that stands for a block
    bool blink;
    friend bool operator==(const CellColours&, const CellColours&) = default;
};
CellColours ColoursOfAttribute(uint8_t attribute);

// How a cell's colours are shown: a colour pair and video attributes.
struct CellLook {
    int pair = 0;
    bool bold = false;
    bool reverse = false;
    bool blink = false;
    friend bool operator==(const CellLook&, const CellLook&) = default;
};
CellLook LookOfColours(const CellColours& colours, ColourMode mode);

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
