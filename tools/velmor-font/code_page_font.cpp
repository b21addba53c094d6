#include "code_page_font.h"

#include "platform/cp437.h"

namespace velmor::font {

std::vector<int> CodePageFont::missing() const {
    std::vector<int> out;
    for (int code = 0; code < 256; ++code)
        if (sources[code] == GlyphSource::Missing) out.push_back(code);
    return out;
}

std::string CodePageFont::bytes() const {
    std::string out;
    for (const Glyph& glyph : glyphs) out.append(glyph.begin(), glyph.end());
    return out;
}

CodePageFont BuildCodePageFont(const ConsoleFont& font, const std::map<int, Glyph>& supplement) {
    CodePageFont out;
    for (int code = 0; code < 256; ++code) {
        auto inFont = font.glyphs.find(Cp437ToUnicode(static_cast<uint8_t>(code)));
        auto inSupplement = supplement.find(code);
        if (inFont != font.glyphs.end()) {
            out.glyphs[code] = inFont->second;
            out.sources[code] = GlyphSource::ConsoleFont;
        } else if (inSupplement != supplement.end()) {
            out.glyphs[code] = inSupplement->second;
            out.sources[code] = GlyphSource::Supplement;
        }
    }
    return out;
}

}  // namespace velmor::font
