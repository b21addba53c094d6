#pragma once
// The text page as the VGA showed it, 720 x 400 pixels: each cell's glyph in its attribute's
// colours, blinking characters and the underline cursor in their current phase. Only cells
// whose look changed since the last update are drawn again, and the update says which.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/text_page.h"
#include "platform/window/vga_font.h"

namespace velmor {

constexpr int kPageWidth = kColumns * kCellWidth;
constexpr int kPageHeight = kRows * kCellHeight;
// The cursor underlines the cell's two bottom pixel rows.
constexpr int kCursorFirstRow = kCellHeight - 2;

// Cells of one row, columns first to last (1-based, as on the text page), drawn again.
struct CellSpan {
    int row;
    int firstColumn;
    int lastColumn;
    friend bool operator==(const CellSpan&, const CellSpan&) = default;
};

// The two blink phases of the moment: the cursor's and the blinking characters'.
struct BlinkPhases {
    bool cursorLit = true;
    bool charactersLit = true;
};

// The phases at a moment of the clock (microseconds): the VGA blinks the cursor every 8 frames of
// its 70 a second, the characters every 16.
BlinkPhases BlinkPhasesAt(int64_t micros);
// The next moment a blink phase changes what the page shows; none when nothing on it blinks.
std::optional<int64_t> NextBlinkMicros(const TextPage& page, const Cursor& cursor, int64_t micros);

// 0xAARRGGBB of DOS colour 0 to 15.
uint32_t PixelOfDosColour(int dosColour);

class PagePixels {
public:
    explicit PagePixels(const VgaFont& font);

    std::vector<CellSpan> update(const TextPage& page, const Cursor& cursor, BlinkPhases phases);
    // The next update draws every cell.
    void invalidate() { valid_ = false; }

    // Row after row, 0xAARRGGBB (SDL's ARGB8888).
    const uint32_t* pixels() const { return pixels_.data(); }
    const uint32_t* pixelsAt(int x, int y) const { return pixels_.data() + y * kPageWidth + x; }
    uint32_t pixel(int x, int y) const { return *pixelsAt(x, y); }
    static constexpr int pitchBytes() { return kPageWidth * sizeof(uint32_t); }

private:
    struct Look {
        uint8_t ch = 0;
        uint8_t attr = 0;
        bool underlined = false;
        friend bool operator==(const Look&, const Look&) = default;
    };
    static Look LookOf(const TextPage& page, int row, int column, const Cursor& cursor, BlinkPhases phases);
    void drawCell(int row, int column, const Look& look);

    const VgaFont& font_;
    std::vector<uint32_t> pixels_;
    std::vector<Look> shown_;
    bool valid_ = false;
};

}  // namespace velmor
