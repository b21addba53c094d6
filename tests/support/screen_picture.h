#pragma once
// The screen as a test expects it: a picture of a region of the page, to compare with a raw
// string that shows it as the user sees it.
//
//     EXPECT_EQ(ScreenPicture(h.page(), {.top = 5, .left = 10, .bottom = 7, .right = 14},
//                             {{'b', kStageAttribute}, {'s', kShadowAttribute}}),
//               R"(
//     ┌───┐  bbbbb
//     │ A │  bbbbbss
//     └───┘  bbbbbss
//     )");
//
// Each row of the region is one line: its characters in UTF-8, as code page 437 shows them,
// two blanks, then a letter for each cell's attribute, as the test's legend names it.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/text_page.h"

namespace velmor::test {

// Rows and columns counted from 1, both ends included.
struct ScreenRegion {
    int top = 1;
    int left = 1;
    int bottom = kRows;
    int right = kColumns;
};

// One entry of a picture's legend: the letter that stands for an attribute.
struct AttributeLetter {
    char letter;
    uint8_t attribute;
};
using AttributeLegend = std::vector<AttributeLetter>;

// The region's picture, beginning with a line break as a raw string that opens on its own line
// does. Bytes 0 and 255, which the PC shows as blanks, show as ␀ and ⍽ so that a picture tells
// them from a blank; an attribute the legend has no letter for shows as '?', and a last line
// lists those attributes by number.
std::string ScreenPicture(const TextPage& page, ScreenRegion region, const AttributeLegend& legend);

// The characters alone, for a region too wide to show beside its attributes (choose one whose
// rows end in a character other than a blank, which an editor could take for trailing space).
std::string ScreenPicture(const TextPage& page, ScreenRegion region);
// The attributes alone, a letter of the legend for each cell, for such a region.
std::string ScreenAttributes(const TextPage& page, ScreenRegion region, const AttributeLegend& legend);

}  // namespace velmor::test
