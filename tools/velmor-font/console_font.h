#pragma once
// A Linux console font (PSF version 1 or 2, gzip-compressed as Debian ships them) read through
// its Unicode table: each glyph is found by the character it shows, never by its position.
#include <array>
#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

namespace velmor::font {

constexpr int kGlyphRows = 16;
// One row of eight pixels per byte, the leftmost pixel in the highest bit.
using Glyph = std::array<uint8_t, kGlyphRows>;

struct FontError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A glyph as the font's table offers it for a character. The first character a glyph lists is
// the one it was drawn for; the others are stand-ins that merely look alike (a font without
// double lines lists ═ under its ─), which only a console that has nothing better should use.
struct FontGlyph {
    Glyph glyph;
    bool drawnForIt;
};

struct ConsoleFont {
    std::map<char32_t, FontGlyph> glyphs;  // by the Unicode character each shows
};

// Reads the 8 x 16 font at `path` (gzip-compressed or not). Throws FontError.
ConsoleFont ReadConsoleFont(const std::string& path);
// The same from the uncompressed bytes of a PSF file.
ConsoleFont ParseConsoleFont(std::string_view bytes);

}  // namespace velmor::font
