#pragma once
// Direct screen output, boxes, save-buffer windows, timed pauses and the screen helpers
// that nearly every stage screen uses.
#include <cstdint>
#include <string_view>
#include <vector>

#include "ui/console.h"

namespace velmor {

// Writes the bytes of text into consecutive cells from (row, column), each with the attribute.
// Not clipped: a text that passes column 80 runs on at column 1 of the next row.
void VideoPrint(Console& con, std::string_view text, int row, int column, uint8_t attribute);

// A fixed text of a screen at its place: screens keep their texts as tables of these.
struct PlacedText {
    int row;
    int column;
    std::string_view text;
};

inline void VideoPrint(Console& con, const PlacedText& placed, uint8_t attribute) {
    VideoPrint(con, placed.text, placed.row, placed.column, attribute);
}

// The frame styles of boxes and windows, in the order of the frame table. A value outside
// the table draws as Blank.
enum class Frame {
    Blank,
    Double,
    Single,
    DoubleHorizontal,  // double horizontal lines, single vertical ones
    DoubleVertical,    // single horizontal lines, double vertical ones
    Block,
};

// A rectangle of the screen, its edges included: rows top to bottom, columns left to right.
struct Box {
    int top;
    int left;
    int bottom;
    int right;
};

// A shadow falls one row below and two columns right of a box, in dark grey on black.
enum class Shadow { None, Cast };
constexpr uint8_t kShadowAttribute = Attribute(Colour::DarkGrey, Colour::Black);

void DrawBox(Console& con, Box box, uint8_t attribute, Frame style, Shadow shadow);

// A caller-owned stack of saved screen rectangles: word 0 counts the bytes in use after it,
// then one block per window (cells, then two trailer words giving its corners).
struct SaveBuffer {
    static constexpr size_t kStageWords = 32767;  // the stages' shared WindowSaveArea
    static constexpr size_t kDialogWords = 2001;  // one dialog's own buffer
    explicit SaveBuffer(size_t wordCount) : words(wordCount, 0) {}
    std::vector<uint16_t> words;
    bool empty() const { return words[0] == 0; }
};

// Saves the box's cells (and its shadow's) on the save buffer, then draws the box.
void OpenWindow(Console& con, Box box, uint8_t attribute, Frame style, Shadow shadow, SaveBuffer& saveBuffer);
void CloseWindow(Console& con, SaveBuffer& saveBuffer);

// Discards waiting keys, then returns on a key (left waiting) or after `ticks` ticks; 0: key only.
void WaitTicks(Console& con, int ticks);

// Clears the screen from the centre outward in the current colours; cursor hidden at 1,1.
void WipeScreen(Console& con);
void DrawRightMarker(Console& con);
void DrawLeftMarker(Console& con);
void FlushKeyboard(Console& con);

// The dialogs' complaint about a key that means nothing: 700 Hz for 0.2 tick, 880 Hz for 0.3 tick.
void BadKeyBeep(Console& con);
// Whether a dialog answers a key that means nothing with BadKeyBeep.
enum class BadKey { Ignored, Beep };

}  // namespace velmor
