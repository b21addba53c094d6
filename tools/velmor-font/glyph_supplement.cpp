/*
 * Parses the hand-drawn supplement into glyphs keyed by code page 437 byte, reading each "glyph N"
 * line and then exactly sixteen row lines, and throws FontError naming the line at fault.
 */
#include "glyph_supplement.h"

#include <sstream>
#include <string>
#include <vector>

namespace velmor::font {
namespace {

constexpr int kCodes = 256;
constexpr int kColumns = 8;
constexpr char kLit = '#', kDark = '.';
constexpr std::string_view kGlyphWord = "glyph ";

[[noreturn]] void Fail(size_t lineNumber, const std::string& why) {
    throw FontError("supplement line " + std::to_string(lineNumber) + ": " + why);
}

// The leftmost pixel goes into the highest bit, so "#......#" gives 129.
uint8_t RowBits(const std::string& line, size_t lineNumber) {
    if (line.size() != kColumns) Fail(lineNumber, "a glyph row has eight pixels");
    uint8_t bits = 0;
    for (char pixel : line) {
        if (pixel != kLit && pixel != kDark) Fail(lineNumber, "a pixel is '#' or '.'");
        bits = static_cast<uint8_t>(bits << 1 | (pixel == kLit));
    }
    return bits;
}

int CodeOf(const std::string& line, size_t lineNumber) {
    size_t end = 0;
    int code = -1;
    try {
        // stoi skips leading spaces and stops at the reminder character after the number, which is
        // ignored; a line with no number throws and is reported.
        code = std::stoi(line.substr(kGlyphWord.size()), &end);
    } catch (const std::exception&) {
        Fail(lineNumber, "'glyph' is followed by a byte from 0 to 255");
    }
    if (code < 0 || code >= kCodes) Fail(lineNumber, "'glyph' is followed by a byte from 0 to 255");
    return code;
}

}  // namespace

std::map<int, Glyph> ParseSupplement(std::string_view text) {
    std::map<int, Glyph> glyphs;
    std::istringstream in{std::string(text)};
    std::string line;
    size_t lineNumber = 0;
    while (std::getline(in, line)) {
        ++lineNumber;
        if (line.empty() || line[0] == '#') continue;
        if (line.rfind(kGlyphWord, 0) != 0) Fail(lineNumber, "expected 'glyph' and a byte");
        int code = CodeOf(line, lineNumber);
        // A byte drawn twice is an error; the later drawing does not replace the earlier one.
        if (glyphs.count(code)) Fail(lineNumber, "glyph " + std::to_string(code) + " is drawn twice");
        Glyph glyph{};
        // Rows are read straight after the glyph line, so a row starting with '#' is a row, not a
        // comment.
        for (int row = 0; row < kGlyphRows; ++row) {
            if (!std::getline(in, line)) Fail(lineNumber, "a glyph has sixteen rows");
            glyph[row] = RowBits(line, ++lineNumber);
        }
        glyphs[code] = glyph;
    }
    return glyphs;
}

}  // namespace velmor::font
