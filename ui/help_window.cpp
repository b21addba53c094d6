/*
 * Implements the help layer's windows on the console's text page. WindowOpen records the cursor
 * and saves the rectangle, plus its shadow area, as packed cells. It then frames the rectangle and
 * pushes the record. WindowClose pops the newest record and writes its cells and cursor back.
 * Every write passes the on-screen check, so a window near an edge is clipped rather than wrapped.
 * ScrollArea shifts rows inside a box.
 */
#include "ui/help_window.h"

#include "platform/cp437.h"

namespace velmor {
namespace {

// Cells off the screen are neither read nor written: a window that sticks out loses those
// cells instead of touching memory beyond the text page.
bool OnScreen(int row, int column) { return row >= 1 && row <= kRows && column >= 1 && column <= kColumns; }

// Writes both bytes of one cell and skips off-screen positions, so callers may draw boxes that
// overhang the page.
void Put(Console& con, int row, int column, uint8_t ch, uint8_t attribute) {
    if (!OnScreen(row, column)) return;
    con.machine.page.ch(row, column) = ch;
    con.machine.page.attr(row, column) = attribute;
}

// The rectangle that a window saves: its own, enlarged by its shadow.
int SavedBottom(const HelpWindowRecord& r) { return r.shadow == Shadow::Cast ? r.bottom + 1 : r.bottom; }
int SavedRight(const HelpWindowRecord& r) { return r.shadow == Shadow::Cast ? r.right + 2 : r.right; }

// Appends the rectangle to record.cells row by row, left to right. An off-screen cell is saved as
// 0x0720 (character 0x20, attribute 0x07), so the count still equals rows times columns and
// RestoreArea's index stays aligned.
void SaveArea(Console& con, HelpWindowRecord& record) {
    for (int row = record.top; row <= SavedBottom(record); ++row)
        for (int column = record.left; column <= SavedRight(record); ++column) {
            uint16_t cell = 0x0720;
            if (OnScreen(row, column))
                cell =
                    static_cast<uint16_t>(con.machine.page.ch(row, column) | con.machine.page.attr(row, column) << 8);
            record.cells.push_back(cell);
        }
}

// Walks the same rectangle in the same order as SaveArea, so cells[at] is the cell saved for (row,
// column); Put drops the placeholders of off-screen cells again.
void RestoreArea(Console& con, const HelpWindowRecord& record) {
    size_t at = 0;
    for (int row = record.top; row <= SavedBottom(record); ++row)
        for (int column = record.left; column <= SavedRight(record); ++column, ++at) {
            uint16_t cell = record.cells[at];
            Put(con, row, column, static_cast<uint8_t>(cell & 0xFF), static_cast<uint8_t>(cell >> 8));
        }
}

void FrameLine(Console& con, int row, int left, int right, uint8_t first, uint8_t fill, uint8_t last,
               uint8_t attribute) {
    Put(con, row, left, first, attribute);
    for (int column = left + 1; column < right; ++column) Put(con, row, column, fill, attribute);
    Put(con, row, right, last, attribute);
}

// The whole rectangle is blanked first and the edges are drawn over it; when top equals bottom,
// the bottom line replaces the top one.
void DrawFrame(Console& con, const HelpWindowRecord& r) {
    for (int row = r.top; row <= r.bottom; ++row)
        for (int column = r.left; column <= r.right; ++column) Put(con, row, column, ' ', r.attribute);
    FrameLine(con, r.top, r.left, r.right, glyph::TopLeft, glyph::Horizontal, glyph::TopRight, r.attribute);
    for (int row = r.top + 1; row < r.bottom; ++row) {
        Put(con, row, r.left, glyph::Vertical, r.attribute);
        Put(con, row, r.right, glyph::Vertical, r.attribute);
    }
    FrameLine(con, r.bottom, r.left, r.right, glyph::BottomLeft, glyph::Horizontal, glyph::BottomRight, r.attribute);
}

void Shade(Console& con, int row, int column, uint8_t attribute) {
    if (OnScreen(row, column)) con.machine.page.attr(row, column) = attribute;
}

// Only attributes change, so the characters under the shadow stay readable. For rows 5 to 10 and
// columns 20 to 40, the code shades columns 41 and 42 of rows 6 to 11, and columns 22 to 42 of row
// 11.
void DrawShadow(Console& con, const HelpWindowRecord& r, uint8_t attribute) {
    for (int row = r.top + 1; row <= r.bottom + 1; ++row) {
        Shade(con, row, r.right + 1, attribute);
        Shade(con, row, r.right + 2, attribute);
    }
    for (int column = r.left + 2; column <= r.right + 2; ++column) Shade(con, r.bottom + 1, column, attribute);
}

}  // namespace

void WindowOpen(Console& con, HelpWindowLayer& layer, int& handle, Box box, Colour foreground, Colour background) {
    HelpWindowRecord record;
    record.shadow = layer.WindowShadow;
    // The cursor is recorded before it is hidden, so WindowClose brings its visibility back as it
    // was.
    record.cursor = con.machine.cursor;
    con.machine.cursor.visible = false;  // nothing is typed into a help window; its close shows it again
    record.top = box.top;
    record.left = box.left;
    record.bottom = box.bottom;
    record.right = box.right;
    record.attribute = Attribute(foreground, background);
    // Saving comes before drawing, so the record holds the screen as it was and not the frame.
    SaveArea(con, record);
    DrawFrame(con, record);
    if (record.shadow == Shadow::Cast) DrawShadow(con, record, layer.shadowAttribute);
    layer.records.push_back(std::move(record));
    handle = static_cast<int>(layer.records.size());
}

void WindowClose(Console& con, HelpWindowLayer& layer, int /*handle*/) {
    if (layer.records.empty()) return;
    const HelpWindowRecord& record = layer.records.back();
    RestoreArea(con, record);
    con.machine.cursor = record.cursor;
    // Popping comes last because record refers to the vector's back element.
    layer.records.pop_back();
}

void ScrollArea(Console& con, Box box, int lines, uint8_t attribute) {
    const int top = box.top, left = box.left, bottom = box.bottom, right = box.right;
    TextPage& page = con.machine.page;
    auto copyRow = [&](int from, int to) {
        for (int column = left; column <= right; ++column)
            if (OnScreen(from, column) && OnScreen(to, column)) {
                page.ch(to, column) = page.ch(from, column);
                page.attr(to, column) = page.attr(from, column);
            }
    };
    auto blankRow = [&](int row) {
        for (int column = left; column <= right; ++column) Put(con, row, column, ' ', attribute);
    };
    if (lines > 0) {
        for (int row = top; row <= bottom; ++row) row + lines <= bottom ? copyRow(row + lines, row) : blankRow(row);
    } else if (lines < 0) {
        for (int row = bottom; row >= top; --row) row + lines >= top ? copyRow(row + lines, row) : blankRow(row);
    }
}

}  // namespace velmor
