#pragma once
// Cell writes shared by the topic viewer and the index: straight into the text page, each
// cell off the screen skipped.
#include <cstdint>
#include <string_view>

#include "ui/console.h"

namespace velmor {

inline void PutHelpCell(Console& con, int row, int column, uint8_t ch, uint8_t attribute) {
    if (row < 1 || row > kRows || column < 1 || column > kColumns) return;
    con.machine.page.ch(row, column) = ch;
    con.machine.page.attr(row, column) = attribute;
}

// Only the character changes (the thumbs and their tracks keep the frame's attribute).
inline void PutHelpChar(Console& con, int row, int column, uint8_t ch) {
    if (row < 1 || row > kRows || column < 1 || column > kColumns) return;
    con.machine.page.ch(row, column) = ch;
}

inline void PutHelpText(Console& con, int row, int column, std::string_view text, uint8_t attribute) {
    for (char c : text) PutHelpCell(con, row, column++, static_cast<uint8_t>(c), attribute);
}

}  // namespace velmor
