#pragma once
// The pop-up help's own window layer: windows blanked in one colour with a single-line frame
// and, when asked, a shadow, that put back both the cells and the cursor they covered.
// The layer keeps its own stack of save records; windows close in reverse order of opening.
#include <cstdint>
#include <vector>

#include "ui/console.h"
#include "ui/screen.h"

namespace velmor {

// One open window: what WindowClose needs to put the screen back.
struct HelpWindowRecord {
    Shadow shadow = Shadow::None;  // Cast: the saved area has one more row and two more columns
    Cursor cursor;                 // the cursor when the window opened
    int top = 0, left = 0, bottom = 0, right = 0;
    uint8_t attribute = 0;
    std::vector<uint16_t> cells;  // the saved area row by row: character | attribute << 8
};

// The layer's settings and its record stack; the help engine owns one and passes it in.
struct HelpWindowLayer {
    Shadow WindowShadow = Shadow::None;
    uint8_t shadowAttribute = kShadowAttribute;  // a monochrome display would use light grey on black
    std::vector<HelpWindowRecord> records;
};

// Saves the area (with its shadow when WindowShadow casts one) and the cursor, blanks the
// rectangle in the colours and frames it with a single line. handle becomes the window's
// number: the count of open windows.
void WindowOpen(Console& con, HelpWindowLayer& layer, int& handle, Box box, Colour foreground, Colour background);
// Closes the newest window, whatever handle says, and puts its cells and the cursor back.
void WindowClose(Console& con, HelpWindowLayer& layer, int handle);

// Moves the cells of the box up (lines > 0) or down (lines < 0)
// by |lines| rows; the rows uncovered are blanked in the attribute.
void ScrollArea(Console& con, Box box, int lines, uint8_t attribute);

}  // namespace velmor
