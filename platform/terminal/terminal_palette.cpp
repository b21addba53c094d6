#include "platform/terminal/terminal_palette.h"

#include "platform/terminal/dos_colours.h"

namespace velmor {
namespace {

// The levels of each primary in the 256-colour cube, and where the cube and the grey ramp
// start in that palette.
constexpr std::array<int, 6> kCubeLevels = {0, 95, 135, 175, 215, 255};
constexpr int kCubeStart = 16;
constexpr int kGreyStart = 232;
constexpr int kGreySteps = 24;
constexpr int GreyLevel(int step) { return 8 + 10 * step; }

int DistanceSquared(Rgb a, int red, int green, int blue) {
    int dr = a.red - red, dg = a.green - green, db = a.blue - blue;
    return dr * dr + dg * dg + db * db;
}

// The 24-bit colour number of black would read as palette entry 0 (the terminal's own black)
// in a direct-colour description, which keeps 0 to 7 for the palette: the darkest blue that is
// not one of those numbers stands in for it, which no eye tells from black.
constexpr int kDirectBlack = 8;

int DirectNumber(Rgb colour) {
    int number = (colour.red << 16) | (colour.green << 8) | colour.blue;
    return number < kDirectBlack ? kDirectBlack : number;
}

}  // namespace

TerminalPalette ChoosePalette(PaletteMode mode, const ColourAbilities& terminal) {
    if (mode == PaletteMode::Terminal) return TerminalPalette::Own;
    bool has256 = terminal.colours >= 256;
    if (terminal.directColour && has256 && terminal.redefinable && !terminal.rgbNumbers)
        return TerminalPalette::Redefined;
    if (terminal.rgbNumbers) return TerminalPalette::Direct;
    if (has256) return TerminalPalette::Nearest256;
    if (terminal.redefinable) return TerminalPalette::OwnSet;
    return TerminalPalette::Own;
}

CursesRgb CursesScale(Rgb colour) {
    auto scale = [](int primary) { return static_cast<short>((primary * 1000 + 254) / 255); };
    return {scale(colour.red), scale(colour.green), scale(colour.blue)};
}

int Nearest256(Rgb colour) {
    int best = kCubeStart;
    int bestDistance = DistanceSquared(colour, 0, 0, 0);
    auto consider = [&](int index, int red, int green, int blue) {
        int distance = DistanceSquared(colour, red, green, blue);
        if (distance < bestDistance) best = index, bestDistance = distance;
    };
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b)
                consider(kCubeStart + 36 * r + 6 * g + b, kCubeLevels[r], kCubeLevels[g], kCubeLevels[b]);
    for (int step = 0; step < kGreySteps; ++step)
        consider(kGreyStart + step, GreyLevel(step), GreyLevel(step), GreyLevel(step));
    return best;
}

std::array<int, 16> ColourNumbers(TerminalPalette palette) {
    std::array<int, 16> numbers{};
    for (int dos = 0; dos < 16; ++dos) {
        switch (palette) {
            case TerminalPalette::Direct: numbers[dos] = DirectNumber(VgaColour(dos)); break;
            case TerminalPalette::Redefined:
            case TerminalPalette::Nearest256: numbers[dos] = Nearest256(VgaColour(dos)); break;
            case TerminalPalette::OwnSet:
            case TerminalPalette::Own: numbers[dos] = AnsiOfDosColour(dos); break;
        }
    }
    return numbers;
}

}  // namespace velmor
