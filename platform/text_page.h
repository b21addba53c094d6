#pragma once
// The PC's text page: 2000 cells of (character byte, attribute byte), row after row.
#include <array>
#include <cstdint>
#include <string>

namespace velmor {

constexpr int kRows = 25;
constexpr int kColumns = 80;
constexpr int kCells = kRows * kColumns;

struct TextPage {
    // Byte 2*n is the character of cell n, byte 2*n+1 its attribute.
    std::array<uint8_t, 2 * kCells> bytes{};

    static int cellIndex(int row, int column) { return (row - 1) * kColumns + (column - 1); }
    uint8_t& ch(int row, int column) { return bytes[2 * cellIndex(row, column)]; }
    uint8_t& attr(int row, int column) { return bytes[2 * cellIndex(row, column) + 1]; }
    uint8_t ch(int row, int column) const { return bytes[2 * cellIndex(row, column)]; }
    uint8_t attr(int row, int column) const { return bytes[2 * cellIndex(row, column) + 1]; }

    // The characters of `length` cells from (row, column), in reading order.
    std::string text(int row, int column, int length) const {
        std::string out;
        for (int n = cellIndex(row, column); n < cellIndex(row, column) + length && n < kCells; ++n)
            out += static_cast<char>(bytes[2 * n]);
        return out;
    }
};

struct Cursor {
    int row = 1;
    int column = 1;
    bool visible = true;
    friend bool operator==(const Cursor&, const Cursor&) = default;
};

}  // namespace velmor
