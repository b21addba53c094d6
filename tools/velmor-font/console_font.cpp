/*
 * Reads a PSF 1 or 2 console font, gzip-compressed or plain, into a map from each Unicode
 * character to a glyph. ReadConsoleFont inflates the file, and ParseConsoleFont picks the version
 * by its magic bytes. That version's parser then pairs each glyph, in order, with its run of
 * entries in the Unicode table that follows the glyphs, and Add merges each listed character into
 * the map. Any short or malformed input throws FontError.
 */
#include "console_font.h"

#include <zlib.h>

#include <cstring>
#include <optional>
#include <utility>

#include "platform/cp437.h"

namespace velmor::font {
namespace {

constexpr uint8_t kPsf1Magic[] = {0x36, 0x04};
constexpr uint8_t kPsf1Has512 = 0x01, kPsf1HasTable = 0x02, kPsf1HasSequences = 0x04;
constexpr uint16_t kPsf1Separator = 0xFFFF, kPsf1SequenceStart = 0xFFFE;
constexpr uint8_t kPsf2Magic[] = {0x72, 0xB5, 0x4A, 0x86};
constexpr uint32_t kPsf2HasTable = 0x01;
constexpr uint8_t kPsf2Separator = 0xFF, kPsf2SequenceStart = 0xFE;
constexpr int kGlyphWidth = 8;

// Little-endian: bytes 20 00 00 00 give 32.
uint32_t Little32(std::string_view bytes, size_t at) {
    if (at + 4 > bytes.size()) throw FontError("the font file is cut short");
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<uint8_t>(bytes[at + i]);
    return value;
}

Glyph GlyphAt(std::string_view bytes, size_t at) {
    if (at + kGlyphRows > bytes.size()) throw FontError("the font file is cut short");
    Glyph glyph;
    std::memcpy(glyph.data(), bytes.data() + at, kGlyphRows);
    return glyph;
}

// A glyph drawn for the character wins over a stand-in, and otherwise the first glyph listed
// for it; sequences (a character with combining marks) are not single characters and are skipped.
void Add(ConsoleFont& font, char32_t point, const Glyph& glyph, bool first) {
    auto [entry, added] = font.glyphs.emplace(point, FontGlyph{glyph, first});
    if (!added && first && !entry->second.drawnForIt) entry->second = {glyph, true};
}

// Two magic bytes come first, then the mode flags at byte 2 and the height at byte 3. The table
// follows the glyphs, at 4 + 256 × 16 = 4100 for 256 glyphs or 8196 for 512.
ConsoleFont ParsePsf1(std::string_view bytes) {
    uint8_t mode = static_cast<uint8_t>(bytes[2]);
    if (static_cast<uint8_t>(bytes[3]) != kGlyphRows) throw FontError("the font is not 16 pixels high");
    if (!(mode & (kPsf1HasTable | kPsf1HasSequences))) throw FontError("the font has no Unicode table");
    size_t count = (mode & kPsf1Has512) ? 512 : 256;
    size_t table = 4 + count * kGlyphRows;
    ConsoleFont font;
    size_t at = table;
    // `at` carries on from glyph to glyph, because the table holds one separator-ended run per
    // glyph, in glyph order, of 16-bit little-endian units; std::exchange marks only a glyph's
    // first character outside a sequence as first.
    for (size_t index = 0; index < count; ++index) {
        Glyph glyph = GlyphAt(bytes, 4 + index * kGlyphRows);
        bool inSequence = false;
        bool first = true;
        for (;;) {
            if (at + 2 > bytes.size()) throw FontError("the font's Unicode table is cut short");
            uint16_t unit = static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8;
            at += 2;
            if (unit == kPsf1Separator) break;
            // After a sequence mark, every unit up to the separator is skipped; inSequence starts
            // false again for the next glyph.
            if (unit == kPsf1SequenceStart) inSequence = true;
            else if (!inSequence) Add(font, unit, glyph, std::exchange(first, false));
        }
    }
    return font;
}

ConsoleFont ParsePsf2(std::string_view bytes) {
    uint32_t headerSize = Little32(bytes, 8), flags = Little32(bytes, 12), count = Little32(bytes, 16);
    uint32_t glyphSize = Little32(bytes, 20), height = Little32(bytes, 24), width = Little32(bytes, 28);
    if (height != kGlyphRows || width != kGlyphWidth || glyphSize != kGlyphRows)
        throw FontError("the font is not 8 x 16 pixels");
    if (!(flags & kPsf2HasTable)) throw FontError("the font has no Unicode table");
    ConsoleFont font;
    // Example: a 32-byte header and 512 glyphs of 16 bytes put the table at 32 + 8192 = 8224.
    size_t at = headerSize + static_cast<size_t>(count) * glyphSize;
    for (uint32_t index = 0; index < count; ++index) {
        Glyph glyph = GlyphAt(bytes, headerSize + static_cast<size_t>(index) * glyphSize);
        bool inSequence = false;
        bool first = true;
        for (;;) {
            if (at >= bytes.size()) throw FontError("the font's Unicode table is cut short");
            // Entries are bytes here: the separator and sequence mark are single bytes, and
            // anything else starts a UTF-8 character that NextUtf8Character decodes, moving `at`
            // past it.
            auto unit = static_cast<uint8_t>(bytes[at]);
            if (unit == kPsf2Separator) {
                ++at;
                break;
            }
            if (unit == kPsf2SequenceStart) {
                ++at;
                inSequence = true;
                continue;
            }
            std::optional<char32_t> point = NextUtf8Character(bytes, at);
            if (!point) throw FontError("the font's Unicode table is cut short or not UTF-8");
            if (!inSequence) Add(font, *point, glyph, std::exchange(first, false));
        }
    }
    return font;
}

std::string ReadMaybeCompressed(const std::string& path) {
    gzFile file = gzopen(path.c_str(), "rb");  // reads plain files as they are, too
    if (file == nullptr) throw FontError("cannot read the font " + path);
    std::string bytes;
    char buffer[16384];
    int n;
    while ((n = gzread(file, buffer, sizeof buffer)) > 0) bytes.append(buffer, static_cast<size_t>(n));
    // gzread gives 0 at a clean end and a negative value on error; the outcome is kept so the file
    // is closed before any throw.
    bool failed = n < 0;
    gzclose(file);
    if (failed) throw FontError("the font " + path + " is not a readable gzip file");
    return bytes;
}

bool StartsWith(std::string_view bytes, const uint8_t* magic, size_t length) {
    return bytes.size() >= length && std::memcmp(bytes.data(), magic, length) == 0;
}

}  // namespace

ConsoleFont ParseConsoleFont(std::string_view bytes) {
    // The length checks make sure the header is there: 32 bytes for version 2, and 4 for version
    // 1, whose parser reads bytes 2 and 3 directly.
    if (StartsWith(bytes, kPsf2Magic, sizeof kPsf2Magic) && bytes.size() >= 32) return ParsePsf2(bytes);
    if (StartsWith(bytes, kPsf1Magic, sizeof kPsf1Magic) && bytes.size() >= 4) return ParsePsf1(bytes);
    throw FontError("not a PSF console font");
}

ConsoleFont ReadConsoleFont(const std::string& path) { return ParseConsoleFont(ReadMaybeCompressed(path)); }

}  // namespace velmor::font
