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
    int shadow = 0;  // 1: the saved area has one more row and two more columns
    Cursor cursor;   // the cursor when the window opened
    int top = 0, left = 0, bottom = 0, right = 0;
    uint8_t attribute = 0;
    std::vector<uint16_t> cells;  // the saved area row by row: character | attribute << 8
};

// The layer's settings and its record stack; the help engine owns one and passes it in.
struct HelpWindowLayer {
    int WindowShadow = 0;          // 1: windows cast a shadow
    uint8_t shadowAttribute = 8;   // 7 on a monochrome display
    std::vector<HelpWindowRecord> records;
};

// Saves the area (with its shadow when WindowShadow is 1) and the cursor, blanks the rectangle
// in background * 16 + foreground and frames it with a single line. handle becomes the
// window's number: the count of open windows.
void WindowOpen(Console& con, HelpWindowLayer& layer, int& handle, Box box, int foreground, int background);
// Closes the newest window, whatever handle says, and puts its cells and the cursor back.
void WindowClose(Console& con, HelpWindowLayer& layer, int handle);

// Moves the cells of the box up (lines > 0) or down (lines < 0)
// by |lines| rows; the rows uncovered are blanked in the attribute.
void ScrollArea(Console& con, Box box, int lines, uint8_t attribute);

}  // namespace velmor
