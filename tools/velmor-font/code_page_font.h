#pragma once
// The 256 glyphs of code page 437: each from the first console font that has a glyph drawn for
// the character it shows (platform/cp437.h), or from the supplement for those none has.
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
    std::array<int, 256> fontIndex{};  // which console font, from 0, for a ConsoleFont glyph

    // The bytes neither the fonts nor the supplement draws.
    std::vector<int> missing() const;
    // 16 bytes per glyph, glyph 0 first: the file the window backend reads.
    std::string bytes() const;
};

// The fonts are tried in order, and only for a glyph drawn for the character: a stand-in (a
// single line listed for a double one) would draw two characters alike. A glyph in the
// supplement is used only where no font has one, so that the supplement cannot quietly replace
// the real fonts.
CodePageFont BuildCodePageFont(const std::vector<ConsoleFont>& fonts, const std::map<int, Glyph>& supplement);

}  // namespace velmor::font
