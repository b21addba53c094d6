/*
 * Builds a 256-glyph code-page font by mapping each CP437 code to its Unicode character. The glyph
 * comes from the first console font in the list that draws that character, and otherwise from the
 * supplement's entry for the code. The sources and fontIndex arrays record where each glyph came
 * from. missing() lists the codes whose source is GlyphSource::Missing, and bytes() joins the
 * glyphs in code order.
 */
#include "code_page_font.h"

#include "platform/cp437.h"

namespace velmor::font {
namespace {

// The first font's glyph drawn for the character, and that font's place in the list.
struct Found {
    const Glyph* glyph = nullptr;
    int font = -1;
};

// The list's order sets priority; an entry that is present but not drawnForIt is passed over, so a
// later font can supply the character. With no match, the result keeps its defaults of null and
// -1.
Found DrawnGlyph(const std::vector<ConsoleFont>& fonts, char32_t character) {
    for (size_t i = 0; i < fonts.size(); ++i) {
        auto entry = fonts[i].glyphs.find(character);
        if (entry != fonts[i].glyphs.end() && entry->second.drawnForIt)
            return {&entry->second.glyph, static_cast<int>(i)};
    }
    return {};
}

}  // namespace

std::vector<int> CodePageFont::missing() const {
    std::vector<int> out;
    for (int code = 0; code < 256; ++code)
        if (sources[code] == GlyphSource::Missing) out.push_back(code);
    return out;
}

std::string CodePageFont::bytes() const {
    std::string out;
    // The result holds each code's glyph rows one after another, from code 0 to 255.
    for (const Glyph& glyph : glyphs) out.append(glyph.begin(), glyph.end());
    return out;
}

CodePageFont BuildCodePageFont(const std::vector<ConsoleFont>& fonts, const std::map<int, Glyph>& supplement) {
    CodePageFont out;
    // A code that takes no glyph from a console font keeps -1 here.
    out.fontIndex.fill(-1);
    for (int code = 0; code < 256; ++code) {
        Found inFonts = DrawnGlyph(fonts, Cp437ToUnicode(static_cast<uint8_t>(code)));
        auto inSupplement = supplement.find(code);
        // The console fonts win even when the supplement also has the code.
        if (inFonts.glyph != nullptr) {
            out.glyphs[code] = *inFonts.glyph;
            out.sources[code] = GlyphSource::ConsoleFont;
            out.fontIndex[code] = inFonts.font;
        } else if (inSupplement != supplement.end()) {
            out.glyphs[code] = inSupplement->second;
            out.sources[code] = GlyphSource::Supplement;
        }
    }
    return out;
}

}  // namespace velmor::font
