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
    Direct,    // 24-bit colour numbers 0xRRGGBB
    Nearest256,  // entries 16 to 255 of the 256-colour palette
    Own        // its own sixteen colours, in ANSI order
};

// The palette for a terminal with this many colours, able to take 24-bit colour or not.
TerminalPalette ChoosePalette(PaletteMode mode, int colours, bool directColour);

// The entry of the 6 x 6 x 6 cube or the grey ramp (16 to 255) nearest to the colour, by
// distance in RGB.
int Nearest256(Rgb colour);

// The colour number the terminal is given for each DOS colour.
std::array<int, 16> ColourNumbers(TerminalPalette palette);

}  // namespace velmor
