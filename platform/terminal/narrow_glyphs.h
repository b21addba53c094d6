#pragma once
// How a code page 437 character is shown on a terminal that cannot show Unicode: an ASCII
// character, or one of the terminal's line-drawing characters named by its ACS letter ('q'
// horizontal line, 'x' vertical line...).
#include <cstdint>
#include <string_view>

namespace velmor {

struct NarrowGlyph {
    char ch;
    bool lineDrawing;
};
NarrowGlyph Cp437NarrowGlyph(uint8_t code);
// The same on a terminal whose line-drawing set has only these ACS letters.
NarrowGlyph Cp437NarrowGlyph(uint8_t code, std::string_view lineDrawingLetters);

}  // namespace velmor
