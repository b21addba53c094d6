#pragma once
// The 256 glyphs of code page 437: each from the console font through the character it shows
// (platform/cp437.h), or from the supplement for those the font lacks.
#include <array>
#include <map>
#include <string>
#include <vector>

#include "console_font.h"

namespace velmor::font {

enum class GlyphSource { Missing, ConsoleFont, Supplement };

struct CodePageFont {
    std::array<Glyph, 256> glyphs{};
    std::array<GlyphSource, 256> sources{};

    // The bytes neither the font nor the supplement draws.
    std::vector<int> missing() const;
    // 16 bytes per glyph, glyph 0 first: the file the window backend reads.
    std::string bytes() const;
};

// A glyph in the supplement is used only where the font lacks one, so that the supplement
// cannot quietly replace the real font.
CodePageFont BuildCodePageFont(const ConsoleFont& font, const std::map<int, Glyph>& supplement);

}  // namespace velmor::font
