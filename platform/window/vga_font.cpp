/*
 * Reads the font file into a VgaFont and widens each 8-pixel glyph row to the 9-pixel cell.
 */
#include "platform/window/vga_font.h"

#include <algorithm>

#include "platform/files/files.h"

namespace velmor {
namespace {

constexpr uint8_t kFirstWideCode = 192, kLastWideCode = 223;

}  // namespace

uint16_t NinePixelRow(uint8_t code, uint8_t eightPixels) {
    bool wide = code >= kFirstWideCode && code <= kLastWideCode;
    uint16_t ninth = wide ? (eightPixels & 1) : 0;
    // Code 196 with row 0xFF gives 0x1FF, its ninth pixel lit; code 65 with 0xFF gives 0x1FE, its
    // ninth pixel dark.
    return static_cast<uint16_t>(eightPixels << 1 | ninth);
}

std::optional<VgaFont> VgaFont::Read(const std::string& path) {
    FileContents contents = ReadWholeFile(path, kFontBytes);
    // Anything but exactly 4096 bytes is refused.
    if (!contents.bytes || contents.bytes->size() != kFontBytes) return std::nullopt;
    std::array<uint8_t, kFontBytes> bytes{};
    std::copy(contents.bytes->begin(), contents.bytes->end(), bytes.begin());
    return VgaFont(bytes);
}

}  // namespace velmor
