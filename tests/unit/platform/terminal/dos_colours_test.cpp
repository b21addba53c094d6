/*
 * Checks how PC text attributes become terminal colours in three modes. ColoursOfAttribute splits
 * an attribute byte into a foreground, a background from bits 4 to 6, and a blink flag from bit 7.
 * LookOfColours turns those into a colour pair plus bold, reverse and blink for a ColourMode.
 * DosColoursOfPair maps a pair back to DOS colours, so the tests check the round trip. Full mode
 * gives each foreground-background combination its own pair, Eight folds bright foregrounds into
 * bold, and Monochrome uses no pairs.
 */
#include "platform/terminal/dos_colours.h"

#include <gtest/gtest.h>

#include <set>

namespace velmor {
namespace {

TEST(DosColours, MapToTheAnsiPalette) {
    // Blue (1) and red (4) swap places, as do cyan (3) and brown (6), and the same holds with the
    // bright bit 3 set, for example 9 → 12.
    const int expected[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
    for (int dos = 0; dos < 16; ++dos) EXPECT_EQ(AnsiOfDosColour(dos), expected[dos]) << "DOS colour " << dos;
}

// The PC ran with blinking on: bit 7 makes the foreground blink on the background's dim half
// (the final results' gold, E0h, is black blinking on brown, not black on yellow).
TEST(DosColours, BitSevenBlinksOnTheBackgroundsDimHalf) {
    struct Case {
        uint8_t attribute;
        // CellColours is foreground, background, blink: 0xE0 gives foreground 0, background 6 from
        // bits 4 to 6, and blink from bit 7.
        CellColours colours;
    };
    // clang-format off
    const Case cases[] = {
        {0xE0, {0, 6, true}},   {0x1E, {14, 1, false}}, {0x8F, {15, 0, true}},
        {0x70, {0, 7, false}},  {0xFF, {15, 7, true}},  {0x4F, {15, 4, false}},
    };
    // clang-format on
    for (const auto& c : cases) EXPECT_EQ(ColoursOfAttribute(c.attribute), c.colours) << int{c.attribute};
}

TEST(DosColours, FullModeShowsEveryAttributeInItsColoursWithTheBlink) {
    for (int attribute = 0; attribute < 256; ++attribute) {
        SCOPED_TRACE(attribute);
        CellLook look = LookOfColours(ColoursOfAttribute(static_cast<uint8_t>(attribute)), ColourMode::Full);
        EXPECT_FALSE(look.bold);
        EXPECT_FALSE(look.reverse);
        EXPECT_EQ(look.blink, attribute >= 0x80);
        // In Full mode pairs start at 1, so pair 0, the terminal's default, is never used.
        ASSERT_GE(look.pair, 1);
        ASSERT_LE(look.pair, PairCount(ColourMode::Full));
        PairColours colours = DosColoursOfPair(look.pair, ColourMode::Full);
        EXPECT_EQ(colours.foreground, attribute & 15);
        EXPECT_EQ(colours.background, (attribute >> 4) & 7);
    }
}

TEST(DosColours, FullModeHasAPairForEveryForegroundOnEveryBackground) {
    // Bright backgrounds are for the blanks that stand for full blocks.
    std::set<int> pairs;
    for (uint8_t fg = 0; fg < 16; ++fg) {
        for (uint8_t bg = 0; bg < 16; ++bg) {
            CellLook look = LookOfColours({fg, bg, false}, ColourMode::Full);
            PairColours colours = DosColoursOfPair(look.pair, ColourMode::Full);
            EXPECT_EQ(colours.foreground, fg);
            EXPECT_EQ(colours.background, bg);
            pairs.insert(look.pair);
        }
    }
    // 16 × 16 combinations must give 256 distinct pairs.
    EXPECT_EQ(pairs.size(), 256u);
}

TEST(DosColours, EightColourModeBrightensByBoldAndDropsBrightBackgrounds) {
    for (int attribute = 0; attribute < 256; ++attribute) {
        CellLook look = LookOfColours(ColoursOfAttribute(static_cast<uint8_t>(attribute)), ColourMode::Eight);
        // Bit 3 becomes bold, and only the low three foreground bits choose the pair, which leaves
        // 8 × 8 = 64 pairs.
        EXPECT_EQ(look.bold, (attribute & 8) != 0) << "attribute " << attribute;
        EXPECT_EQ(look.blink, attribute >= 0x80) << "attribute " << attribute;
        ASSERT_GE(look.pair, 0);
        ASSERT_LE(look.pair, PairCount(ColourMode::Eight));  // 63: xterm has 64 pairs, 0 included
        PairColours colours = DosColoursOfPair(look.pair, ColourMode::Eight);
        EXPECT_EQ(colours.foreground, attribute & 7) << "attribute " << attribute;
        EXPECT_EQ(colours.background, (attribute >> 4) & 7) << "attribute " << attribute;
    }
    // Pair 0 is the terminal's default pair, set to light grey on black.
    EXPECT_EQ(LookOfColours(ColoursOfAttribute(0x07), ColourMode::Eight).pair, 0);
    // CellLook is pair, bold, reverse, blink. 0x0F is bright white on black, so it uses the
    // default pair 0 with bold.
    EXPECT_EQ(LookOfColours(ColoursOfAttribute(0x0F), ColourMode::Eight), (CellLook{0, true, false, false}));
}

TEST(DosColours, MonochromeShowsColouredBackgroundsInReverse) {
    auto look = [](uint8_t attribute) { return LookOfColours(ColoursOfAttribute(attribute), ColourMode::Monochrome); };
    EXPECT_EQ(look(0x07), (CellLook{0, false, false, false}));
    EXPECT_EQ(look(0x70), (CellLook{0, false, true, false}));
    // 0x4F is bright white on red: the nonzero background gives reverse and the bright foreground
    // gives bold.
    EXPECT_EQ(look(0x4F), (CellLook{0, true, true, false}));
    EXPECT_EQ(look(0x87), (CellLook{0, false, false, true}));
    EXPECT_EQ(PairCount(ColourMode::Monochrome), 0);
}

}  // namespace
}  // namespace velmor
