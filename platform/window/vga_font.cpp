#include "platform/window/vga_font.h"

#include <fstream>

namespace velmor {
namespace {

constexpr uint8_t kFirstWideCode = 192, kLastWideCode = 223;

}  // namespace

uint16_t NinePixelRow(uint8_t code, uint8_t eightPixels) {
    bool wide = code >= kFirstWideCode && code <= kLastWideCode;
    uint16_t ninth = wide ? (eightPixels & 1) : 0;
    return static_cast<uint16_t>(eightPixels << 1 | ninth);
}

std::optional<VgaFont> VgaFont::Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::array<uint8_t, kFontBytes> bytes{};
    if (!in.read(reinterpret_cast<char*>(bytes.data()), kFontBytes)) return std::nullopt;
    if (in.peek() != std::ifstream::traits_type::eof()) return std::nullopt;
    return VgaFont(bytes);
}

}  // namespace velmor
