#include "platform/terminal/dos_colours.h"

namespace velmor {
namespace {

constexpr int kAnsiOfDos[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
constexpr uint8_t kBlinkBit = 0x80;
constexpr int kDimColours = 7;  // the mask that takes a colour's bright half away

// With eight colours there are only 64 pairs, 0 to 63, and pair 0 is the terminal's default
// pair, which start-up sets to light grey on black. Flipping the low three bits gives light
// grey on black (DOS 7 on 0) pair 0 and every other combination a pair of its own.
int EightColourPair(int fg, int bg) { return (bg * 8 + fg) ^ 7; }

}  // namespace

int AnsiOfDosColour(int dosColour) { return kAnsiOfDos[dosColour & 15]; }

CellColours ColoursOfAttribute(uint8_t attribute) {
    return {static_cast<uint8_t>(attribute & 15), static_cast<uint8_t>((attribute >> 4) & kDimColours),
            (attribute & kBlinkBit) != 0};
}

CellLook LookOfColours(const CellColours& colours, ColourMode mode) {
    int fg = colours.foreground & 15;
    int bg = colours.background & 15;
    switch (mode) {
        case ColourMode::Full: return {1 + bg * 16 + fg, false, false, colours.blink};
        case ColourMode::Eight:
            return {EightColourPair(fg & kDimColours, bg & kDimColours), fg >= 8, false, colours.blink};
        case ColourMode::Monochrome: break;
    }
    return {0, fg >= 8, (bg & kDimColours) != 0, colours.blink};
}

int PairCount(ColourMode mode) {
    switch (mode) {
        case ColourMode::Full: return 256;
        case ColourMode::Eight: return 63;
        case ColourMode::Monochrome: break;
    }
    return 0;
}

PairColours DosColoursOfPair(int pair, ColourMode mode) {
    if (mode == ColourMode::Full) return {(pair - 1) & 15, (pair - 1) >> 4};
    int combined = pair ^ 7;
    return {combined & 7, combined >> 3};
}

}  // namespace velmor
