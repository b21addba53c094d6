#pragma once
// The PC's VGA text-mode palette: the sixteen DOS colours as the screen showed them, whatever
// the terminal's own theme. Shared by every backend that can show exact colours.
#include <array>
#include <cstdint>

namespace velmor {

struct Rgb {
    uint8_t red;
    uint8_t green;
    uint8_t blue;
    friend constexpr bool operator==(const Rgb&, const Rgb&) = default;
};

// Indexed by DOS colour number: 0 black ... 6 brown ... 15 white.
// clang-format off
constexpr std::array<Rgb, 16> kVgaPalette = {{
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
}};
// clang-format on

constexpr Rgb VgaColour(int dosColour) { return kVgaPalette[dosColour & 15]; }

}  // namespace velmor
