#include "platform/terminal/dos_colours.h"

#include <gtest/gtest.h>

#include <set>

namespace velmor {
namespace {

TEST(DosColours, MapToTheAnsiPalette) {
    const int expected[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
    for (int dos = 0; dos < 16; ++dos) EXPECT_EQ(AnsiOfDosColour(dos), expected[dos]) << "DOS colour " << dos;
}

TEST(DosColours, FullModeGivesEveryAttributeItsOwnPairWithBothColours) {
    std::set<int> pairs;
    for (int attribute = 0; attribute < 256; ++attribute) {
        CellLook look = LookOfAttribute(static_cast<uint8_t>(attribute), ColourMode::Full);
        EXPECT_FALSE(look.bold);
        EXPECT_FALSE(look.reverse);
        ASSERT_GE(look.pair, 1);
        ASSERT_LE(look.pair, PairCount(ColourMode::Full));
        pairs.insert(look.pair);
        PairColours colours = DosColoursOfPair(look.pair, ColourMode::Full);
        EXPECT_EQ(colours.foreground, attribute & 15) << "attribute " << attribute;
        EXPECT_EQ(colours.background, attribute >> 4) << "attribute " << attribute;
    }
    EXPECT_EQ(pairs.size(), 256u);
}

TEST(DosColours, EightColourModeBrightensByBoldAndDropsBrightBackgrounds) {
    for (int attribute = 0; attribute < 256; ++attribute) {
        CellLook look = LookOfAttribute(static_cast<uint8_t>(attribute), ColourMode::Eight);
        EXPECT_EQ(look.bold, (attribute & 8) != 0) << "attribute " << attribute;
        ASSERT_GE(look.pair, 0);
        ASSERT_LE(look.pair, PairCount(ColourMode::Eight));  // 63: xterm has 64 pairs, 0 included
        PairColours colours = DosColoursOfPair(look.pair, ColourMode::Eight);
        EXPECT_EQ(colours.foreground, attribute & 7) << "attribute " << attribute;
        EXPECT_EQ(colours.background, (attribute >> 4) & 7) << "attribute " << attribute;
    }
    // Pair 0 is the terminal's default pair, set to light grey on black.
    EXPECT_EQ(LookOfAttribute(0x07, ColourMode::Eight).pair, 0);
    EXPECT_EQ(LookOfAttribute(0x0F, ColourMode::Eight), (CellLook{0, true, false}));
}

TEST(DosColours, MonochromeShowsColouredBackgroundsInReverse) {
    EXPECT_EQ(LookOfAttribute(0x07, ColourMode::Monochrome), (CellLook{0, false, false}));
    EXPECT_EQ(LookOfAttribute(0x70, ColourMode::Monochrome), (CellLook{0, false, true}));
    EXPECT_EQ(LookOfAttribute(0x4F, ColourMode::Monochrome), (CellLook{0, true, true}));
    EXPECT_EQ(PairCount(ColourMode::Monochrome), 0);
}

}  // namespace
}  // namespace velmor
