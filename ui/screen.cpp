/*
 * Draws straight into the console's text page: runs of text, framed boxes with optional shadows,
 * and windows. Each window's covered cells are stacked in a caller's SaveBuffer until CloseWindow
 * puts the newest back. The remaining functions are stage helpers: pauses counted in timer ticks
 * that a key cuts short, a centre-out wipe, the corner markers, keyboard flushing and the bad-key
 * beep.
 */
#include "ui/screen.h"

#include <array>
#include <stdexcept>

#include "platform/cp437.h"
#include "platform/speaker.h"

namespace velmor {
namespace {

struct FrameStyle {
    uint8_t horizontal, vertical, topLeft, topRight, bottomRight, bottomLeft;
    uint8_t bottomHorizontal;
};

// Indexed by Frame: horizontal, vertical, top left, top right, bottom right, bottom left, and the
// bottom edge's horizontal.
namespace g = glyph;
// clang-format off
constexpr std::array<FrameStyle, 6> kFrameStyles{{
    // Blank
    {' ', ' ', ' ', ' ', ' ', ' ', ' '},
    // Double
    {g::DoubleHorizontal, g::DoubleVertical, g::DoubleTopLeft, g::DoubleTopRight, g::DoubleBottomRight,
     g::DoubleBottomLeft, g::DoubleHorizontal},
    // Single
    {g::Horizontal, g::Vertical, g::TopLeft, g::TopRight, g::BottomRight, g::BottomLeft, g::Horizontal},
    // DoubleHorizontal
    {g::DoubleHorizontal, g::Vertical, g::DoubleHorizontalTopLeft, g::DoubleHorizontalTopRight,
     g::DoubleHorizontalBottomRight, g::DoubleHorizontalBottomLeft, g::DoubleHorizontal},
    // DoubleVertical
    {g::Horizontal, g::DoubleVertical, g::DoubleVerticalTopLeft, g::DoubleVerticalTopRight,
     g::DoubleVerticalBottomRight, g::DoubleVerticalBottomLeft, g::Horizontal},
    // Block: upper half blocks along the top, lower half blocks along the bottom
    {g::UpperHalf, g::FullBlock, g::FullBlock, g::FullBlock, g::FullBlock, g::FullBlock, g::LowerHalf},
}};
// clang-format on

const FrameStyle& StyleOf(Frame frame) {
    int style = static_cast<int>(frame);
    return (style >= 0 && style < static_cast<int>(kFrameStyles.size())) ? kFrameStyles[style] : kFrameStyles[0];
}

bool OnScreen(int row, int column) { return row >= 1 && row <= kRows && column >= 1 && column <= kColumns; }

void PutCell(Console& con, int row, int column, uint8_t ch, uint8_t attribute) {
    if (!OnScreen(row, column)) return;
    con.machine.page.ch(row, column) = ch;
    con.machine.page.attr(row, column) = attribute;
}

void Shade(Console& con, int row, int column) {
    if (OnScreen(row, column)) con.machine.page.attr(row, column) = kShadowAttribute;
}

// One line of the box: `width` cells of `fill`, then the corner characters at both ends.
void BoxLine(Console& con, int row, int left, int right, uint8_t fill, uint8_t first, uint8_t last, uint8_t attribute) {
    // The left corner is written last, so a one-column line shows the first character.
    for (int column = left; column <= right; ++column) PutCell(con, row, column, fill, attribute);
    PutCell(con, row, right, last, attribute);
    PutCell(con, row, left, first, attribute);
}

}  // namespace

void VideoPrint(Console& con, std::string_view text, int row, int column, uint8_t attribute) {
    // The cell index runs on across rows, and only indexes outside 0 to kCells - 1 are skipped, so
    // a text is clipped only at the ends of the page.
    int n = TextPage::cellIndex(row, column);
    for (char c : text) {
        if (n >= 0 && n < kCells) {
            con.machine.page.bytes[2 * n] = static_cast<uint8_t>(c);
            con.machine.page.bytes[2 * n + 1] = attribute;
        }
        ++n;
    }
}

void DrawBox(Console& con, Box box, uint8_t attribute, Frame style, Shadow shadow) {
    const auto [top, left, bottom, right] = box;
    const FrameStyle& frame = StyleOf(style);
    int height = bottom - top + 1;
    BoxLine(con, top, left, right, frame.horizontal, frame.topLeft, frame.topRight, attribute);
    int row = top + 1;
    // With a height of 2 the middle loop is skipped; row is already top + 1, and the bottom line
    // goes there.
    if (height > 2) {
        for (; row <= bottom - 1; ++row) {
            BoxLine(con, row, left, right, ' ', frame.vertical, frame.vertical, attribute);
            if (shadow == Shadow::Cast) {
                Shade(con, row, right + 1);
                Shade(con, row, right + 2);
            }
        }
    }
    BoxLine(con, row, left, right, frame.bottomHorizontal, frame.bottomLeft, frame.bottomRight, attribute);
    // The shadow covers two columns right of every row except the top one, then the row below from
    // left + 2. For the markers' box (rows 2 to 4, columns 74 to 76), that is columns 77 and 78 of
    // rows 3 and 4, and columns 76 to 78 of row 5.
    if (shadow == Shadow::Cast) {
        Shade(con, row, right + 1);
        Shade(con, row, right + 2);
        for (int column = left + 2; column <= right + 2; ++column) Shade(con, row + 1, column);
    }
}

void OpenWindow(Console& con, Box box, uint8_t attribute, Frame style, Shadow shadow, SaveBuffer& saveBuffer) {
    const auto [top, left, bottom, right] = box;
    int savedBottom = shadow == Shadow::Cast ? bottom + 1 : bottom;
    int savedRight = shadow == Shadow::Cast ? right + 2 : right;
    size_t rows = savedBottom - top + 1;
    size_t columns = savedRight - left + 1;
    // words[0] counts bytes, so halving it gives the used words. Each block adds two trailer
    // words, and the size check throws before anything is written.
    size_t usedWords = saveBuffer.words[0] / 2;
    size_t blockWords = rows * columns + 2;
    if (1 + usedWords + blockWords > saveBuffer.words.size())
        throw std::logic_error("a window is larger than its save buffer");
    size_t at = 1 + usedWords;
    for (int row = top; row <= savedBottom; ++row)
        for (int column = left; column <= savedRight; ++column) {
            uint16_t cell = 0x0720;
            if (OnScreen(row, column))
                cell =
                    static_cast<uint16_t>(con.machine.page.ch(row, column) | (con.machine.page.attr(row, column) << 8));
            saveBuffer.words[at++] = cell;
        }
    // The trailers keep zero-based corners as row * 256 + column. A box 2,18,22,62 with a shadow
    // saves rows 2 to 23 and columns 18 to 64: 1034 cells, trailers 0x0111 and 0x163F, and word 0
    // grows by 2072.
    saveBuffer.words[at++] = static_cast<uint16_t>((top - 1) * 256 + (left - 1));
    saveBuffer.words[at++] = static_cast<uint16_t>((savedBottom - 1) * 256 + (savedRight - 1));
    saveBuffer.words[0] = static_cast<uint16_t>(saveBuffer.words[0] + blockWords * 2);
    DrawBox(con, box, attribute, style, shadow);
}

void CloseWindow(Console& con, SaveBuffer& saveBuffer) {
    // An empty buffer makes this a no-op. Otherwise only the newest block is read: its trailers
    // sit in the last two used words, and its cells lie just before them in OpenWindow's row
    // order.
    if (saveBuffer.words[0] == 0) return;
    size_t end = 1 + saveBuffer.words[0] / 2;  // one past the last used word
    uint16_t topLeft = saveBuffer.words[end - 2];
    uint16_t bottomRight = saveBuffer.words[end - 1];
    int top = (topLeft >> 8) + 1, left = (topLeft & 0xFF) + 1;
    int bottom = (bottomRight >> 8) + 1, right = (bottomRight & 0xFF) + 1;
    size_t cells = static_cast<size_t>(bottom - top + 1) * (right - left + 1);
    size_t at = end - 2 - cells;
    for (int row = top; row <= bottom; ++row)
        for (int column = left; column <= right; ++column) {
            uint16_t cell = saveBuffer.words[at++];
            PutCell(con, row, column, static_cast<uint8_t>(cell & 0xFF), static_cast<uint8_t>(cell >> 8));
        }
    // The words themselves stay in place; only the count shrinks.
    saveBuffer.words[0] = static_cast<uint16_t>(saveBuffer.words[0] - (cells + 2) * 2);
}

void WaitTicks(Console& con, int ticks) {
    Machine& m = con.machine;
    m.flushKeys();
    uint16_t start = static_cast<uint16_t>(m.ticks());
    uint64_t fullStart = m.ticks();
    for (;;) {
        if (m.keyWaiting()) return;
        uint16_t now = static_cast<uint16_t>(m.ticks());
        // The tick difference is taken in 16 bits, so it still counts right when the counter wraps
        // between start and now. Between checks the machine sleeps until the deadline tick, or
        // with no deadline when ticks is 0.
        if (ticks != 0 && static_cast<uint16_t>(now - start) >= ticks) return;
        if (ticks == 0) m.wait(std::nullopt);
        else m.wait(Machine::microsOfTick(fullStart + static_cast<uint64_t>(ticks)));
    }
}

void WipeScreen(Console& con) {
    auto attr = con.attribute();
    // Each pass clears two columns on each side of the centre: 39, 40, 41 and 42 first, then 37,
    // 38, 43 and 44, and finally 1, 2, 79 and 80 after 20 passes.
    for (int n = 39, m = 41; n >= 1; n -= 2, m += 2)
        for (int row = 1; row <= kRows; ++row) {
            PutCell(con, row, n, ' ', attr);
            PutCell(con, row, n + 1, ' ', attr);
            PutCell(con, row, m, ' ', attr);
            PutCell(con, row, m + 1, ' ', attr);
        }
    con.MoveCursor(1, 1, false);
}

namespace {
void DrawMarker(Console& con, char sign) {
    constexpr uint8_t kMarkerAttribute = Attribute(Colour::Yellow, Colour::Green);
    // A 3 by 3 box in rows 2 to 4 and columns 74 to 76, with the sign in its centre cell.
    DrawBox(con, Box{2, 74, 4, 76}, kMarkerAttribute, Frame::DoubleHorizontal, Shadow::Cast);
    VideoPrint(con, std::string(1, sign), 3, 75, kMarkerAttribute);
}
}  // namespace

void DrawRightMarker(Console& con) { DrawMarker(con, '>'); }
void DrawLeftMarker(Console& con) { DrawMarker(con, '<'); }

void FlushKeyboard(Console& con) {
    // Reads and drops keys until PollKey reports none.
    while (con.PollKey()) {
    }
}

void BadKeyBeep(Console& con) {
    // Keys that arrived together are not a user pressing keys: a pasted block beeps once
    // instead of holding the program for a beep per key.
    uint64_t burst = con.machine.burstOfLastKey();
    // A burst of 0 always beeps; a nonzero burst beeps only for its first bad key.
    if (burst != 0 && burst == con.beepedKeyBurst) return;
    con.beepedKeyBurst = burst;
    con.machine.speaker().announceEffect();
    con.machine.speaker().tone(700, TicksToMicros(0.2));
    con.machine.speaker().tone(880, TicksToMicros(0.3));
}

}  // namespace velmor
