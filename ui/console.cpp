/*
 * Implements the console's colour state, clearing, cursor moves, printing and key reading on the
 * Machine it owns. Every write goes straight into machine.page and machine.cursor, and keys come
 * from machine.
 */
#include "ui/console.h"

namespace velmor {

// Masked to 0 to 15: 20 becomes 4.
void Console::SetColor(int foreground, int background) {
    fg = foreground & 15;
    bg = background & 15;
}

void Console::SetColor(int foreground, int background, int border) {
    SetColor(foreground, background);
    machine.border = static_cast<uint8_t>(border & 15);
}

void Console::ClearScreen() {
    for (int n = 0; n < kCells; ++n) {
        machine.page.bytes[2 * n] = ' ';
        machine.page.bytes[2 * n + 1] = attribute();
    }
    machine.cursor.row = 1;
    machine.cursor.column = 1;
}

void Console::MoveCursor(std::optional<int> row, std::optional<int> column, std::optional<bool> visible) {
    if (row) machine.cursor.row = *row;
    if (column) machine.cursor.column = *column;
    if (visible) machine.cursor.visible = *visible;
}

// Characters aimed off the page are dropped, but the cursor still moves on. On the last row the
// column passes 80 without wrapping: at row 25, column 80, "ab" writes 'a' and drops 'b'.
void Console::PrintText(std::string_view text, bool lineEnd) {
    Cursor& cur = machine.cursor;
    for (char c : text) {
        if (cur.row >= 1 && cur.row <= kRows && cur.column >= 1 && cur.column <= kColumns) {
            machine.page.ch(cur.row, cur.column) = static_cast<uint8_t>(c);
            machine.page.attr(cur.row, cur.column) = attribute();
        }
        if (++cur.column > kColumns && cur.row < kRows) {
            cur.column = 1;
            ++cur.row;
        }
    }
    if (lineEnd) {
        cur.column = 1;
        if (cur.row < kRows) ++cur.row;
    }
}

std::optional<Key> Console::PollKey() { return machine.pollKey(); }

// Waits at the machine's wait point until a key is waiting, then polls; if the poll finds none, it
// waits again.
Key Console::ReadKey() {
    for (;;) {
        while (!machine.keyWaiting()) machine.wait(std::nullopt);
        if (auto key = PollKey()) return *key;
    }
}

}  // namespace velmor
