#pragma once
// Draws the machine's text page on the terminal: centred when the terminal is larger than
// 80 x 25 (the margin in the border colour, like the PC's overscan), a notice when it is
// smaller. Only what changed since the last picture is drawn; ncurses then sends only that.
// The cursor takes the colour of the character under it, as the PC drew it, where the
// terminal's cursor colour can be set.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "platform/terminal/cell_shape.h"
#include "platform/text_page.h"

namespace velmor {

class PagePainter {
public:
    // cursorStyle: what sets the terminal's cursor to the PC's; empty where it cannot be set.
    // cursorColour: the control (terminfo Cs) that sets the cursor's colour; empty: left alone.
    PagePainter(TerminalGlyphs terminal, std::string cursorStyle, std::string cursorColour = {})
        : terminal_(std::move(terminal)),
          cursorStyle_(std::move(cursorStyle)),
          cursorColour_(std::move(cursorColour)) {}

    // Puts the page, cursor and border on the terminal.
    void present(const TextPage& page, const Cursor& cursor, uint8_t border);
    // The next present() clears the terminal and draws everything afresh (after a resize, or
    // when the terminal is taken again), the cursor's colour too.
    void invalidate();
    // True when the terminal is too small for the page and shows the notice instead.
    bool tooSmall() const;

private:
    struct Shown {
        TextPage page;
        Cursor cursor;
        uint8_t border;
    };
    void showNotice();
    void paintMargin(uint8_t border);
    void paintCell(int row, int column, uint8_t ch, uint8_t attribute);
    void paintShape(int row, int column, const CellShape& shape);
    void placeCursor(const Cursor& cursor);
    void colourCursor(const TextPage& page, const Cursor& cursor);

    TerminalGlyphs terminal_;
    std::string cursorStyle_;
    std::string cursorColour_;
    std::optional<uint32_t> cursorColourSent_;  // 0xRRGGBB
    int top_ = 0;                               // screen row of the page's row 1, less one
    int left_ = 0;                              // screen column of the page's column 1, less one
    std::optional<Shown> last_;
    int cursorState_ = -1;  // what curs_set was last told
};

// The notice shown while the terminal is smaller than 80 x 25.
std::string SizeNoticeFirstLine();
std::string SizeNoticeSecondLine(int columns, int rows);

}  // namespace velmor
