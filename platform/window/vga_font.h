#pragma once
// The PC's 8 x 16 text font in 9-pixel cells, as the VGA drew it: the line-drawing and block
// characters 192 to 223 repeat their eighth column in the ninth so that frames join without
// gaps; every other character gets a dark ninth column.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace velmor {

constexpr int kCellWidth = 9;
constexpr int kCellHeight = 16;
constexpr int kFontGlyphs = 256;
constexpr int kFontBytes = kFontGlyphs * kCellHeight;

// One row of a 9-pixel cell from the glyph's 8-pixel row (leftmost pixel in the highest bit);
// the result has the leftmost pixel in bit 8.
uint16_t NinePixelRow(uint8_t code, uint8_t eightPixels);

class VgaFont {
public:
    // 16 bytes per glyph, glyph 0 first (VGA437.FNT, built by velmor-font).
    explicit VgaFont(const std::array<uint8_t, kFontBytes>& bytes) : bytes_(bytes) {}
    // The font file at `path`; none when it cannot be read or has the wrong size.
    static std::optional<VgaFont> Read(const std::string& path);

    uint8_t glyphRow(uint8_t code, int row) const { return bytes_[code * kCellHeight + row]; }
    uint16_t cellRow(uint8_t code, int row) const { return NinePixelRow(code, glyphRow(code, row)); }

private:
    std::array<uint8_t, kFontBytes> bytes_;
};

}  // namespace velmor
