/*
 * Keeps a page-sized picture of 0xAARRGGBB pixels, one font cell for each text cell. Each update
 * redraws only the cells whose look (character, colour or cursor underline) changed, and reports
 * them as runs within a row. Blink phases come from the clock alone: the cursor toggles every 8/70
 * s and blinking characters every 16/70 s. NextBlinkMicros tells a waiting backend when the next
 * toggle due on the current page falls.
 */
#include "platform/window/page_pixels.h"

#include <algorithm>

#include "platform/vga_palette.h"

namespace velmor {
namespace {

constexpr uint8_t kBlinkBit = 0x80;
constexpr uint32_t kOpaque = 0xFF000000u;

int Foreground(uint8_t attr) { return attr & 0x0F; }
int Background(uint8_t attr) { return (attr >> 4) & 0x07; }  // the high bit makes the text blink

// Integer division gives 8,000,000 / 70 = 114,285 µs for the cursor's half period and 228,571 µs
// for characters.
constexpr int64_t kCursorHalfPeriodMicros = 8'000'000 / 70;
constexpr int64_t kCharacterHalfPeriodMicros = 16'000'000 / 70;

bool PhaseLit(int64_t now, int64_t halfPeriod) { return (now / halfPeriod) % 2 == 0; }
// For example, with a half period of 114,285 and now at 300,000, now / halfPeriod is 2 (an even
// phase, so lit) and the next toggle falls at 342,855.
int64_t NextToggle(int64_t now, int64_t halfPeriod) { return (now / halfPeriod + 1) * halfPeriod; }

bool AnyBlinking(const TextPage& page) {
    for (int cell = 0; cell < kCells; ++cell)
        if (page.bytes[2 * cell + 1] & kBlinkBit) return true;
    return false;
}

}  // namespace

BlinkPhases BlinkPhasesAt(int64_t micros) {
    return {PhaseLit(micros, kCursorHalfPeriodMicros), PhaseLit(micros, kCharacterHalfPeriodMicros)};
}

std::optional<int64_t> NextBlinkMicros(const TextPage& page, const Cursor& cursor, int64_t micros) {
    std::optional<int64_t> next;
    if (cursor.visible) next = NextToggle(micros, kCursorHalfPeriodMicros);
    // Character blink is waited for only when some cell has the blink bit, so a page with no
    // blinking cells and a hidden cursor sleeps until a key or the deadline.
    if (AnyBlinking(page)) {
        int64_t characters = NextToggle(micros, kCharacterHalfPeriodMicros);
        next = next ? std::min(*next, characters) : characters;
    }
    return next;
}

uint32_t PixelOfDosColour(int dosColour) {
    Rgb rgb = VgaColour(dosColour);
    // For example, colour 6 is (0xAA, 0x55, 0x00) and becomes 0xFFAA5500.
    return kOpaque | static_cast<uint32_t>(rgb.red) << 16 | static_cast<uint32_t>(rgb.green) << 8 | rgb.blue;
}

PagePixels::PagePixels(const VgaFont& font)
    : font_(font), pixels_(static_cast<size_t>(kPageWidth) * kPageHeight, kOpaque), shown_(kCells) {}

// A blinking character in its dark phase shows as a blank in its background colour; the
// cursor takes the colour of the cell's text, as the VGA's did.
PagePixels::Look PagePixels::LookOf(const TextPage& page, int row, int column, const Cursor& cursor,
                                    BlinkPhases phases) {
    Look look{page.ch(row, column), page.attr(row, column), false};
    if ((look.attr & kBlinkBit) && !phases.charactersLit) look.ch = ' ';
    // With the bit cleared, a cell whose only change is gaining or losing blink during the lit
    // phase looks the same and is not redrawn.
    look.attr &= static_cast<uint8_t>(~kBlinkBit);
    look.underlined = cursor.visible && phases.cursorLit && cursor.row == row && cursor.column == column;
    return look;
}

std::vector<CellSpan> PagePixels::update(const TextPage& page, const Cursor& cursor, BlinkPhases phases) {
    std::vector<CellSpan> spans;
    for (int row = 1; row <= kRows; ++row) {
        for (int column = 1; column <= kColumns; ++column) {
            Look look = LookOf(page, row, column, cursor, phases);
            Look& shown = shown_[TextPage::cellIndex(row, column)];
            if (valid_ && look == shown) continue;
            shown = look;
            drawCell(row, column, look);
            // Changed cells next to each other on a row extend the current span. For example,
            // changes at columns 4, 5 and 9 of row 3 give the spans (3, 4, 5) and (3, 9, 9).
            if (!spans.empty() && spans.back().row == row && spans.back().lastColumn == column - 1)
                spans.back().lastColumn = column;
            else spans.push_back({row, column, column});
        }
    }
    valid_ = true;
    return spans;
}

void PagePixels::drawCell(int row, int column, const Look& look) {
    uint32_t ink = PixelOfDosColour(Foreground(look.attr));
    uint32_t paper = PixelOfDosColour(Background(look.attr));
    uint32_t* origin = pixels_.data() + (row - 1) * kCellHeight * kPageWidth + (column - 1) * kCellWidth;
    for (int y = 0; y < kCellHeight; ++y) {
        // From kCursorFirstRow down, an underlined cell takes 0x1FF, nine set bits, in place of
        // the font's row.
        uint16_t bits = look.underlined && y >= kCursorFirstRow ? 0x1FF : font_.cellRow(look.ch, y);
        uint32_t* line = origin + y * kPageWidth;
        // Bit kCellWidth - 1 - x is read, so the leftmost pixel takes the highest bit of the row.
        for (int x = 0; x < kCellWidth; ++x) line[x] = (bits >> (kCellWidth - 1 - x)) & 1 ? ink : paper;
    }
}

}  // namespace velmor
