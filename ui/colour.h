#pragma once
// The PC's sixteen text colours by name, and the attribute byte a pair of them makes.
#include <cstdint>

namespace velmor {

// In the PC's order, so a colour's value is its number in an attribute byte.
enum class Colour : uint8_t {
    Black,
    Blue,
    Green,
    Cyan,
    Red,
    Magenta,
    Brown,
    LightGrey,
    DarkGrey,
    LightBlue,
    LightGreen,
    LightCyan,
    LightRed,
    LightMagenta,
    Yellow,
    White,
};

// The colour's number, for code that keeps colours as the system's own integers.
constexpr int Dos(Colour colour) { return static_cast<int>(colour); }

// The attribute byte of a cell: background in the high four bits, foreground in the low four.
constexpr uint8_t Attribute(Colour foreground, Colour background) {
    return static_cast<uint8_t>(Dos(background) * 16 + Dos(foreground));
}

// Warnings, notices, progress bars and the file boxes: white on red.
constexpr Colour kWarningForeground = Colour::White;
constexpr Colour kWarningBackground = Colour::Red;
constexpr uint8_t kWarningAttribute = Attribute(kWarningForeground, kWarningBackground);

}  // namespace velmor
