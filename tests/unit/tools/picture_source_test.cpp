// The picture tool's source format: layers, legend, padding, and mistakes told by line.
#include <gtest/gtest.h>

#include "picture_source.h"

namespace velmor::picture {
namespace {

std::string Source(const std::string& firstGlyphs, const std::string& firstColours, const std::string& legend) {
    std::string text = "# a test picture\n[glyphs]\n" + firstGlyphs + "\n";
    for (int row = 2; row <= 25; ++row) text += "\n";
    text += "[colours]\n" + firstColours + "\n";
    for (int row = 2; row <= 25; ++row) text += "\n";
    return text + "[legend]\n" + legend;
}

TEST(PictureSource, GlyphsBecomeCodePage437AndKeysBecomeAttributes) {
    // Cells hold a character byte and then an attribute byte for each screen cell, the attribute
    // being foreground plus 16 times background: ". 14 1" gives 14 + 16 = 30.
    Cells cells = ParseSource(Source("═A█", ".rr", ". 14 1\nr 15 4\ndefault .\n"));
    EXPECT_EQ(cells[0], 205);
    EXPECT_EQ(cells[1], 14 + 16 * 1);
    EXPECT_EQ(cells[2], 'A');
    EXPECT_EQ(cells[3], 15 + 16 * 4);
    EXPECT_EQ(cells[4], 219);
    // Cell 79 is the last one of the first 80-column row, and cell 1999 is the last of the 25 × 80
    // screen; both lie past the three given characters.
    EXPECT_EQ(cells[2 * 79], ' ') << "short lines are padded with blanks";
    EXPECT_EQ(cells[2 * 79 + 1], 30) << "and with the default key";
    EXPECT_EQ(cells[2 * 1999 + 1], 30);
}

TEST(PictureSource, WritingASourceAndReadingItBackGivesTheSameScreen) {
    Cells cells{};
    // Characters run from 1 to 254 and attributes from 0 to 39, so every cell is set and
    // neighbouring cells differ.
    for (size_t n = 0; n < cells.size(); n += 2) {
        cells[n] = static_cast<uint8_t>(n / 2 % 254 + 1);
        cells[n + 1] = static_cast<uint8_t>(n / 7 % 40);
    }
    EXPECT_EQ(ParseSource(WriteSource(cells)), cells);
    EXPECT_EQ(CellsOfScrFile(ScreenImageFileBytes(cells)), cells);
    // The 4000 bytes of cells plus 7 more make up a screen image file.
    EXPECT_EQ(ScreenImageFileBytes(cells).size(), 4007u);
    EXPECT_EQ(ScreenImageFileBytes(cells)[5], 0xA0);
    EXPECT_EQ(ScreenImageFileBytes(cells)[6], 0x0F);
}

TEST(PictureSource, MistakesAreToldWithTheirLine) {
    struct Case {
        std::string source;
        std::string message;
    };
    const std::string legend = ". 14 1\ndefault .\n";
    for (const auto& c : {
             Case{Source("€", "", legend), "line 3: a character code page 437 does not have"},
             Case{Source("", "x", legend), "line 29: the key 'x' is not in the legend"},
             Case{Source(std::string(81, 'a'), "", legend), "line 3: more than 80 characters"},
             Case{Source("", "", ". 16 1\n"),
                  "line 55: a legend line is a key, a foreground and a background (0 to 15)"},
             Case{Source("", "", ". 1 1\n"), "the legend needs a default key that it defines"},
             Case{"[glyphs]\nabc\n", "both [glyphs] and [colours] need exactly 25 lines"},
             Case{Source("\xC3", "", legend), "line 3: the text is not valid UTF-8"},
         }) {
        try {
            ParseSource(c.source);
            ADD_FAILURE() << "accepted: " << c.message;
        } catch (const SourceError& error) {
            EXPECT_EQ(error.what(), c.message);
        }
    }
    // Images of 4006 and 4009 bytes are refused, on either side of the 4007 that
    // ScreenImageFileBytes writes.
    EXPECT_THROW(CellsOfScrFile(std::vector<uint8_t>(4006)), SourceError);
    EXPECT_THROW(CellsOfScrFile(std::vector<uint8_t>(4009)), SourceError) << "longer than a picture can be";
}

}  // namespace
}  // namespace velmor::picture
