/*
 * Converts between the three-section text source of a picture and its 4000 bytes of cells.
 * ParseSource first has ReadLayers split the text into glyph rows, colour rows and a legend,
 * checking their counts, then walks every cell: it decodes the glyph line from UTF-8, maps each
 * character to code page 437 and looks each colour key up in the legend. WriteSource goes the
 * other way, giving keys to attributes in the order they first appear. Every problem is thrown as
 * a SourceError, with the source line where one is known.
 */
#include "picture_source.h"

#include <map>
#include <optional>
#include <sstream>

#include "platform/cp437.h"

namespace velmor::picture {
namespace {

// The section named by the last header line; before any header only blank lines and '#' lines are
// allowed.
enum class Section { None, Glyphs, Colours, Legend };

std::string At(int lineNumber) { return "line " + std::to_string(lineNumber) + ": "; }

// Code points of one UTF-8 line; throws on malformed bytes.
std::vector<char32_t> DecodeUtf8(const std::string& line, int lineNumber) {
    // NextUtf8Character moves at past each character; its first failure ends the line with the
    // line's number in the message.
    std::vector<char32_t> points;
    for (size_t at = 0; at < line.size();) {
        std::optional<char32_t> point = NextUtf8Character(line, at);
        if (!point) throw SourceError(At(lineNumber) + "the text is not valid UTF-8");
        points.push_back(*point);
    }
    return points;
}

// Glyph and colour lines keep their source line numbers for later messages; the legend maps a key
// to its attribute byte; defaultKey stays 0 until a "default" line sets it.
struct Layers {
    std::vector<std::pair<int, std::string>> glyphs, colours;
    std::map<char, uint8_t> legend;
    char defaultKey = 0;
};

// The first word decides the kind of line. Keys are read with >>, which skips blanks, so a blank
// can never be a key; a blank in a colour line is always reported as a missing key. Words after
// the background are ignored, and a key defined twice keeps its last value. Example: "r 15 4"
// stores 15 + 16 * 4 = 79.
void ReadLegendLine(Layers& layers, const std::string& line, int lineNumber) {
    std::istringstream in(line);
    std::string key;
    in >> key;
    if (key.empty() || key[0] == '#') return;
    if (key == "default") {
        std::string value;
        if (!(in >> value) || value.size() != 1) throw SourceError(At(lineNumber) + "default takes one key");
        layers.defaultKey = value[0];
        return;
    }
    int fg = -1, bg = -1;
    if (key.size() != 1 || !(in >> fg >> bg) || fg < 0 || fg > 15 || bg < 0 || bg > 15)
        throw SourceError(At(lineNumber) + "a legend line is a key, a foreground and a background (0 to 15)");
    layers.legend[key[0]] = static_cast<uint8_t>(fg + 16 * bg);
}

// CR is stripped so that CRLF sources read the same. Headers must be exact whole lines. Inside
// [glyphs] and [colours] every line is a row, blank and '#' lines included.
Layers ReadLayers(const std::string& text) {
    Layers layers;
    Section section = Section::None;
    std::istringstream in(text);
    std::string line;
    for (int lineNumber = 1; std::getline(in, line); ++lineNumber) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line == "[glyphs]") section = Section::Glyphs;
        else if (line == "[colours]") section = Section::Colours;
        else if (line == "[legend]") section = Section::Legend;
        else if (section == Section::Glyphs) layers.glyphs.emplace_back(lineNumber, line);
        else if (section == Section::Colours) layers.colours.emplace_back(lineNumber, line);
        else if (section == Section::Legend) ReadLegendLine(layers, line, lineNumber);
        else if (!line.empty() && line[0] != '#') throw SourceError(At(lineNumber) + "text outside the sections");
    }
    // Blank lines at the end of a layer are not rows of the picture.
    for (auto* rows : {&layers.glyphs, &layers.colours})
        while (rows->size() > kRows && rows->back().second.empty()) rows->pop_back();
    // Too few lines, or non-blank extra lines, fail here.
    if (layers.glyphs.size() != kRows || layers.colours.size() != kRows)
        throw SourceError("both [glyphs] and [colours] need exactly 25 lines");
    // A default key is needed even when every colour line has all 80 keys.
    if (!layers.legend.count(layers.defaultKey)) throw SourceError("the legend needs a default key that it defines");
    return layers;
}

}  // namespace

// Glyph lines are limited in characters after decoding, but colour lines in bytes, because each
// key is a single byte.
Cells ParseSource(const std::string& text) {
    Layers layers = ReadLayers(text);
    Cells cells{};
    for (int row = 0; row < kRows; ++row) {
        auto [glyphLine, glyphText] = layers.glyphs[row];
        auto points = DecodeUtf8(glyphText, glyphLine);
        if (points.size() > kColumns) throw SourceError(At(glyphLine) + "more than 80 characters");
        auto [colourLine, colourText] = layers.colours[row];
        if (colourText.size() > kColumns) throw SourceError(At(colourLine) + "more than 80 keys");
        for (int column = 0; column < kColumns; ++column) {
            // Columns past the end of a short line take a blank glyph and the default key.
            char32_t point = column < static_cast<int>(points.size()) ? points[column] : U' ';
            auto code = UnicodeToCp437(point);
            if (!code) throw SourceError(At(glyphLine) + "a character code page 437 does not have");
            char key = column < static_cast<int>(colourText.size()) ? colourText[column] : layers.defaultKey;
            auto attribute = layers.legend.find(key);
            if (attribute == layers.legend.end())
                throw SourceError(At(colourLine) + "the key '" + std::string(1, key) + "' is not in the legend");
            // Cell n of the row-major page is bytes 2n (code) and 2n + 1 (attribute).
            cells[2 * (row * kColumns + column)] = *code;
            cells[2 * (row * kColumns + column) + 1] = attribute->second;
        }
    }
    return cells;
}

// Keys go to attributes in the order they first appear, row by row, so the top-left cell's
// attribute is always '.'. Each colour line is written with all 80 keys. The legend comes out in
// attribute order, and its first key is the one written as the default.
std::string WriteSource(const Cells& cells) {
    static const std::string kKeys = ".abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::map<uint8_t, char> keyOf;
    std::string glyphs, colours;
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            uint8_t code = cells[2 * (row * kColumns + column)];
            uint8_t attribute = cells[2 * (row * kColumns + column) + 1];
            // Codes 0 and 255 are written as blanks.
            glyphs += Utf8(code == 0 || code == 255 ? U' ' : Cp437ToUnicode(code));
            if (!keyOf.count(attribute)) {
                // kKeys holds 63 keys (one '.', 26 lower case, 26 upper case, 10 digits), so a
                // 64th distinct attribute throws.
                if (keyOf.size() == kKeys.size()) throw SourceError("the screen uses more colours than keys exist");
                keyOf[attribute] = kKeys[keyOf.size()];
            }
            colours += keyOf[attribute];
        }
        glyphs += '\n';
        colours += '\n';
    }
    std::string legend;
    for (auto [attribute, key] : keyOf)
        legend +=
            std::string(1, key) + " " + std::to_string(attribute & 15) + " " + std::to_string(attribute >> 4) + "\n";
    return "[glyphs]\n" + glyphs + "[colours]\n" + colours + "[legend]\n" + legend + "default " +
           std::string(1, keyOf.begin()->second) + "\n";
}

// Turns ParseScreenImage's failure into a SourceError that gives the sizes a picture file must
// have.
Cells CellsOfScrFile(const std::vector<uint8_t>& bytes) {
    std::optional<Cells> cells = ParseScreenImage(bytes);
    if (!cells)
        throw SourceError("not a picture file: it must have " + std::to_string(kScreenImageHeader + kScreenImageData) +
                          " bytes, or one more");
    return *cells;
}

}  // namespace velmor::picture
