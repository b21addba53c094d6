#pragma once
// Which colours a terminal is told to show for the sixteen DOS colours: the PC's VGA palette
// (exact with direct colour, the nearest of the 256-colour palette otherwise), or the terminal's
// own sixteen, whose look depends on its theme.
#include <array>

#include "platform/vga_palette.h"

namespace velmor {

// What the user asked for (--palette).
enum class PaletteMode { Vga, Terminal };

// What the terminal is given.
enum class TerminalPalette {
    Direct,      // 24-bit colour numbers 0xRRGGBB
    Redefined,   // the nearest entries of the 256-colour palette, set to the exact colours
    Nearest256,  // entries 16 to 255 of the 256-colour palette
    OwnSet,      // its own sixteen entries, in ANSI order, set to the exact colours (the Linux console)
    Own          // its own sixteen colours, in ANSI order
};

// What a terminal can do with colours.
struct ColourAbilities {
    int colours = 0;            // how many it has
    bool directColour = false;  // it shows 24-bit colours
    bool rgbNumbers = false;    // its description sends colour numbers as 24-bit colours
    bool redefinable = false;   // its palette's entries can be set (terminfo ccc and initc)
};

// The palette for a terminal. Where it shows 24-bit colour and its palette can be set, the
// nearest entries are set to the exact colours: the same short sequences as with 256 colours,
// and a terminal that ignores the setting still shows the nearest colours. A terminal of fewer
// than 256 colours whose palette can be set has its own sixteen set.
TerminalPalette ChoosePalette(PaletteMode mode, const ColourAbilities& terminal);

// A colour's primaries on the 0 to 1000 scale of curses' init_color, rounded up so that the
// terminal's conversion back to 0 to 255 (which rounds down) gives the same values.
struct CursesRgb {
    short red, green, blue;
};
CursesRgb CursesScale(Rgb colour);

// The entry of the 6 x 6 x 6 cube or the grey ramp (16 to 255) nearest to the colour, by
// distance in RGB.
int Nearest256(Rgb colour);

// The colour number the terminal is given for each DOS colour.
std::array<int, 16> ColourNumbers(TerminalPalette palette);

}  // namespace velmor
