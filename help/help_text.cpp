/*
 * Splits a topic text into lines and turns one line into a row of coloured cells, treating bytes
 * 1, 2 and 4 as controls that take no column.
 */
#include "help/help_text.h"

#include <algorithm>

#include "help/help_file.h"

namespace velmor {

using namespace help_format;

std::vector<TextLine> BuildLineTable(std::span<const uint8_t> text, int lineCount) {
    std::vector<TextLine> lines;
    if (lineCount <= 0) return lines;
    size_t start = 0;
    // Stops at lineCount lines even when more line ends follow: for a, b, 4, c, d, 4 with
    // lineCount 1 only the line at 0 of length 2 is kept.
    for (size_t at = 0; at < text.size() && lines.size() < static_cast<size_t>(lineCount); ++at) {
        if (text[at] != kLineEnd) continue;
        lines.push_back({start, at - start});
        start = at + 1;
    }
    // A text ending in byte 4 leaves start at its size, so no empty line is added.
    if (lines.size() < static_cast<size_t>(lineCount) && start < text.size())
        lines.push_back({start, text.size() - start});
    return lines;
}

std::vector<HelpCell> RenderLine(std::span<const uint8_t> text, const TextLine& line, int offset, int width,
                                 uint8_t textAttribute, uint8_t markAttribute) {
    std::vector<HelpCell> cells;
    if (width <= 0) return cells;
    cells.reserve(static_cast<size_t>(width));
    uint8_t current = textAttribute;
    int seen = 0;
    // Clamps the line to the text, so a line table built for other bytes cannot read past them.
    size_t end = line.start < text.size() ? line.start + std::min(line.length, text.size() - line.start) : line.start;
    for (size_t at = line.start; at < end && cells.size() < static_cast<size_t>(width); ++at) {
        uint8_t byte = text[at];
        if (byte == kLineEnd) break;
        // Marks switch colours even among the first offset characters, so a mark opened left of
        // the view still colours what shows: offset 2 on a, 1, b, c shows c marked.
        if (byte == kMarkOn) {
            current = markAttribute;
        } else if (byte == kMarkOff) {
            current = textAttribute;
        } else if (++seen > offset) {
            cells.push_back({byte, current});
        }
    }
    // Pads with the colours in force, so a mark left open runs to the window's edge.
    cells.resize(static_cast<size_t>(width), HelpCell{' ', current});
    return cells;
}

int VisibleWidth(std::span<const uint8_t> lineBytes) {
    int width = 0;
    for (uint8_t byte : lineBytes)
        if (byte != kMarkOn && byte != kMarkOff && byte != kLineEnd) ++width;
    return width;
}

}  // namespace velmor
