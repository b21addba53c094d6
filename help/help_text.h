#pragma once
// A topic's text as the viewer shows it: where each line starts, and the cells of one text row.
#include <cstdint>
#include <span>
#include <vector>

namespace velmor {

struct TextLine {
    size_t start = 0;   // offset of the line's first byte in the text
    size_t length = 0;  // its bytes before the line end
};

// The lines of a topic text: each ends at its byte 4, a last line without one at the text's
// end. At most lineCount lines are kept, so a text whose line ends disagree with its lineCount
// shows the lines it really has, never more than lineCount.
std::vector<TextLine> BuildLineTable(std::span<const uint8_t> text, int lineCount);

struct HelpCell {
    uint8_t ch = ' ';
    uint8_t attribute = 0;
    friend bool operator==(const HelpCell&, const HelpCell&) = default;
};

// The `width` cells of one text row: the line's visible characters after the first `offset`
// of them, in the text colours or, between bytes 1 and 2, the marked colours; then blanks in
// the colours in force where the line ends.
std::vector<HelpCell> RenderLine(std::span<const uint8_t> text, const TextLine& line, int offset, int width,
                                 uint8_t textAttribute, uint8_t markAttribute);

// Visible characters of one line's bytes (marks take no column).
int VisibleWidth(std::span<const uint8_t> lineBytes);

}  // namespace velmor
