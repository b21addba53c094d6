#include "platform/terminal/cell_shape.h"

#include <string>

#include "platform/terminal/narrow_glyphs.h"

namespace velmor {
namespace {

constexpr uint8_t kBlank = ' ';
constexpr uint8_t kFullBlock = 219;
constexpr uint8_t kHalfBlocks[] = {220, 221, 222, 223};

// Where a shade has no line-drawing character, the colour its blank takes.
enum class Ink { Background, Foreground };
struct Shade {
    uint8_t code;
    Ink fallback;
};
// Light shade as the background, dark shade as the foreground: the help's scroll thumb (dark)
// stays visible on its track (light). The medium shade, the checkerboard that nearly every
// terminal has, reads as the foreground too.
constexpr Shade kShades[] = {{176, Ink::Background}, {177, Ink::Foreground}, {178, Ink::Foreground}};

int Foreground(uint8_t attribute) { return attribute & 15; }
int Background(uint8_t attribute) { return attribute >> 4; }

// A blank that shows the colour as its background. Without bright backgrounds (eight colours)
// the colour's dim half is the nearest.
CellShape BlankIn(int colour, uint8_t attribute, ColourMode mode) {
    if (mode == ColourMode::Eight) colour &= 7;
    return {kBlank, static_cast<uint8_t>((colour << 4) | Foreground(attribute))};
}

bool IsHalfBlock(uint8_t ch) {
    for (uint8_t half : kHalfBlocks)
        if (half == ch) return true;
    return false;
}

}  // namespace

CellShape ShapeOfCell(uint8_t ch, uint8_t attribute, const TerminalGlyphs& terminal) {
    if (ch == kFullBlock) {
        // With eight colours a bright block would lose its brightness as a background: the
        // glyph keeps it where the locale can show it.
        bool keepsColour = terminal.colours != ColourMode::Eight || Foreground(attribute) < 8;
        if (keepsColour || !terminal.unicode) return BlankIn(Foreground(attribute), attribute, terminal.colours);
        return {ch, attribute};
    }
    if (terminal.unicode) return {ch, attribute};
    // A half block is mostly a border or a shadow: its drawn half is what the eye reads.
    if (IsHalfBlock(ch)) return BlankIn(Foreground(attribute), attribute, terminal.colours);
    for (const Shade& shade : kShades) {
        if (shade.code != ch) continue;
        NarrowGlyph glyph = Cp437NarrowGlyph(ch);
        if (terminal.lineDrawingLetters.find(glyph.ch) != std::string::npos) return {ch, attribute};
        int colour = shade.fallback == Ink::Foreground ? Foreground(attribute) : Background(attribute);
        return BlankIn(colour, attribute, terminal.colours);
    }
    return {ch, attribute};
}

std::string LineDrawingLetters(std::string_view acsc) {
    std::string letters;
    for (size_t i = 0; i < acsc.size(); i += 2) letters += acsc[i];
    return letters;
}

}  // namespace velmor
