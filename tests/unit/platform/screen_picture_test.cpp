// The tests' picture of the page: what each byte shows as, and the legend's letters.
#include "support/screen_picture.h"

#include <gtest/gtest.h>

namespace velmor::test {
namespace {

// Fills a 2-by-4 block at rows 3–4 and columns 5–8 of an otherwise untouched page. It mixes
// box-drawing, smiley, 0 and 255 bytes with four attributes, so the region must pick out exactly
// these cells.
TextPage SmallPicture() {
    TextPage page;
    const uint8_t characters[2][4] = {{201, 205, 1, 0}, {'A', ' ', 176, 255}};
    const uint8_t attributes[2][4] = {{30, 30, 79, 79}, {30, 8, 8, 112}};
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 4; ++column) {
            page.ch(row + 3, column + 5) = characters[row][column];
            page.attr(row + 3, column + 5) = attributes[row][column];
        }
    return page;
}

// The bounds are inclusive: rows 3 to 4, columns 5 to 8, which makes 2 × 4 cells.
const ScreenRegion kRegion{.top = 3, .left = 5, .bottom = 4, .right = 8};

TEST(ScreenPicture, ShowsEachByteAsThePcDidAndEachAttributeByItsLetter) {
    AttributeLegend legend{{'b', 30}, {'r', 79}, {'s', 8}, {'g', 112}};
    // With a legend, each row is followed by two spaces and one attribute letter per cell. Byte 0
    // shows as ␀ and byte 255 as ⍽.
    EXPECT_EQ(ScreenPicture(SmallPicture(), kRegion, legend), "\n╔═☺␀  bbrr\nA ░⍽  bssg\n");
    EXPECT_EQ(ScreenPicture(SmallPicture(), kRegion), "\n╔═☺␀\nA ░⍽\n");
    EXPECT_EQ(ScreenAttributes(SmallPicture(), kRegion, legend), "\nbbrr\nbssg\n");
}

TEST(ScreenPicture, AnAttributeWithoutALetterShowsAsAQuestionMarkAndIsListed) {
    AttributeLegend legend{{'b', 30}};
    // Attributes without a letter are listed after "? =" in order of first appearance, row by row:
    // 79, then 8, then 112.
    EXPECT_EQ(ScreenAttributes(SmallPicture(), kRegion, legend), "\nbb??\nb???\n? = 79 8 112\n");
}

}  // namespace
}  // namespace velmor::test
