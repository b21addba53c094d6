/*
 * Draws a rectangle of a TextPage as text that a test can compare with a raw string. Picture walks
 * the region row by row. It emits each cell's code page 437 glyph, the legend letter of each
 * cell's attribute, or both. Attributes missing from the legend are gathered in first-seen order
 * and listed on a closing line.
 */
#include "support/screen_picture.h"

#include <algorithm>

#include "platform/cp437.h"

namespace velmor::test {
namespace {

// What stands for a byte the PC shows as a blank although it is none.
constexpr char32_t kShownNul = U'\u2400', kShownNonBreakingBlank = U'\u237D';

std::string Glyph(uint8_t code) {
    if (code == 0) return Utf8(kShownNul);
    if (code == 0xFF) return Utf8(kShownNonBreakingBlank);
    return Utf8(Cp437ToUnicode(code));
}

// The first legend entry with a matching attribute wins. An unknown attribute is recorded once in
// unnamed, in the order first met.
char LetterOf(uint8_t attribute, const AttributeLegend& legend, std::vector<int>& unnamed) {
    for (const auto& entry : legend)
        if (entry.attribute == attribute) return entry.letter;
    if (std::find(unnamed.begin(), unnamed.end(), attribute) == unnamed.end()) unnamed.push_back(attribute);
    return '?';
}

std::string Characters(const TextPage& page, int row, ScreenRegion region) {
    std::string characters;
    for (int column = region.left; column <= region.right; ++column) characters += Glyph(page.ch(row, column));
    return characters;
}

// The picture's rows, each its characters or its attributes' letters or both, and below them the
// attributes the legend has no letter for.
std::string Picture(const TextPage& page, ScreenRegion region, const AttributeLegend* legend, bool characters) {
    // The leading line break matches a raw string that opens on its own line.
    std::string picture = "\n";
    std::vector<int> unnamed;
    for (int row = region.top; row <= region.bottom; ++row) {
        std::string letters;
        // With no legend, letters stays empty, so each line holds only characters.
        for (int column = region.left; legend != nullptr && column <= region.right; ++column)
            letters += LetterOf(page.attr(row, column), *legend, unnamed);
        // The two-blank separator appears only when letters follow the characters.
        if (characters) picture += Characters(page, row, region) + (letters.empty() ? "" : "  ");
        picture += letters + "\n";
    }
    if (!unnamed.empty()) {
        picture += "? =";
        for (int attribute : unnamed) picture += " " + std::to_string(attribute);
        picture += "\n";
    }
    return picture;
}

}  // namespace

std::string ScreenPicture(const TextPage& page, ScreenRegion region, const AttributeLegend& legend) {
    return Picture(page, region, &legend, true);
}

std::string ScreenPicture(const TextPage& page, ScreenRegion region) { return Picture(page, region, nullptr, true); }

std::string ScreenAttributes(const TextPage& page, ScreenRegion region, const AttributeLegend& legend) {
    return Picture(page, region, &legend, false);
}

}  // namespace velmor::test
