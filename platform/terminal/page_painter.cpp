#include "platform/terminal/page_painter.h"

#include <algorithm>

#include "platform/cp437.h"
#include "platform/curses.h"
#include "platform/terminal/narrow_glyphs.h"
#include "platform/terminal/terminal_screen.h"
#include "platform/vga_palette.h"

namespace velmor {
namespace {

// The margin beside the page: blanks in the border colour, as the PC's overscan.
constexpr uint8_t kMarginForeground = 7;

attr_t VideoAttributes(const CellLook& look, bool terminalBlinks) {
    return (look.bold ? A_BOLD : A_NORMAL) | (look.reverse ? A_REVERSE : A_NORMAL) |
           (look.blink && terminalBlinks ? A_BLINK : A_NORMAL);
}

// A cell of the narrow (non-Unicode) kind: an ASCII character or a line-drawing one.
cchar_t NarrowCell(uint8_t ch, attr_t attributes, short pair, const std::string& lineDrawingLetters) {
    NarrowGlyph glyph = Cp437NarrowGlyph(ch, lineDrawingLetters);
    wchar_t text[CCHARW_MAX + 1] = {static_cast<wchar_t>(glyph.ch), 0};
    attr_t extra = A_NORMAL;
    if (glyph.lineDrawing) {
        short ignoredPair = 0;
        getcchar(NCURSES_WACS(glyph.ch), text, &extra, &ignoredPair, nullptr);
    }
    cchar_t cell{};
    setcchar(&cell, text, attributes | extra, pair, nullptr);
    return cell;
}

cchar_t WideCell(uint8_t ch, attr_t attributes, short pair) {
    wchar_t text[2] = {static_cast<wchar_t>(Cp437ToUnicode(ch)), 0};
    cchar_t cell{};
    setcchar(&cell, text, attributes, pair, nullptr);
    return cell;
}

void CentredLine(int row, const std::string& text) {
    int width = std::min(static_cast<int>(text.size()), COLS);
    mvaddnstr(row, std::max(0, (COLS - width) / 2), text.c_str(), width);
}

}  // namespace

std::string SizeNoticeFirstLine() { return "Velmor needs a terminal of at least 80 x 25."; }

std::string SizeNoticeSecondLine(int columns, int rows) {
    return "This one is " + std::to_string(columns) + " x " + std::to_string(rows) + ": please enlarge it.";
}

void PagePainter::invalidate() {
    last_.reset();
    cursorColourSent_.reset();  // a terminal taken again (after Ctrl-Z) has its own
    clearok(curscr, TRUE);      // after a resize the terminal's contents are unknown: clear them
}

bool PagePainter::tooSmall() const { return LINES < kRows || COLS < kColumns; }

void PagePainter::present(const TextPage& page, const Cursor& cursor, uint8_t border) {
    if (tooSmall()) {
        showNotice();
        return;
    }
    bool full = !last_;
    if (!full && last_->page.bytes == page.bytes && last_->cursor == cursor && last_->border == border) return;
    top_ = (LINES - kRows) / 2;
    left_ = (COLS - kColumns) / 2;
    if (full || last_->border != border) paintMargin(border);
    for (int row = 1; row <= kRows; ++row) {
        for (int column = 1; column <= kColumns; ++column) {
            uint8_t ch = page.ch(row, column);
            uint8_t attribute = page.attr(row, column);
            if (full || last_->page.ch(row, column) != ch || last_->page.attr(row, column) != attribute)
                paintCell(row, column, ch, attribute);
        }
    }
    placeCursor(cursor);
    wnoutrefresh(stdscr);
    doupdate();
    colourCursor(page, cursor);
    last_ = Shown{page, cursor, border};
}

void PagePainter::colourCursor(const TextPage& page, const Cursor& cursor) {
    if (cursorColour_.empty() || !cursor.visible) return;
    int row = std::clamp(cursor.row, 1, kRows);
    int column = std::clamp(cursor.column, 1, kColumns);
    Rgb colour = VgaColour(page.attr(row, column) & 15);
    uint32_t rgb = static_cast<uint32_t>(colour.red << 16 | colour.green << 8 | colour.blue);
    if (cursorColourSent_ == rgb) return;
    WriteToTerminal(CursorColourControl(cursorColour_, colour));  // after the update: nothing of ncurses' waits
    cursorColourSent_ = rgb;
}

void PagePainter::showNotice() {
    attr_set(A_NORMAL, 0, nullptr);
    erase();
    int middle = std::max(0, LINES / 2 - 1);
    CentredLine(middle, SizeNoticeFirstLine());
    if (middle + 1 < LINES) CentredLine(middle + 1, SizeNoticeSecondLine(COLS, LINES));
    placeCursor(Cursor{1, 1, false});
    wnoutrefresh(stdscr);
    doupdate();
    last_.reset();  // the page is drawn afresh once the terminal is large enough
}

void PagePainter::paintMargin(uint8_t border) {
    CellShape blank{' ', {kMarginForeground, static_cast<uint8_t>(border & 15), false}};
    for (int y = 0; y < LINES; ++y) {
        bool besidePage = y >= top_ && y < top_ + kRows;
        for (int x = 0; x < COLS; ++x) {
            if (besidePage && x >= left_ && x < left_ + kColumns) {
                x = left_ + kColumns - 1;
                continue;
            }
            paintShape(y - top_ + 1, x - left_ + 1, blank);
        }
    }
}

void PagePainter::paintCell(int row, int column, uint8_t ch, uint8_t attribute) {
    paintShape(row, column, ShapeOfCell(ch, attribute, terminal_));
}

void PagePainter::paintShape(int row, int column, const CellShape& shape) {
    CellLook look = LookOfColours(shape.colours, terminal_.colours);
    attr_t attributes = VideoAttributes(look, terminal_.blinks);
    short pair = static_cast<short>(look.pair);
    cchar_t cell = terminal_.unicode ? WideCell(shape.ch, attributes, pair)
                                     : NarrowCell(shape.ch, attributes, pair, terminal_.lineDrawingLetters);
    attr_set(A_NORMAL, 0, nullptr);  // wadd_wch would mix the window's attributes into the cell
    mvwadd_wch(stdscr, top_ + row - 1, left_ + column - 1, &cell);
}

void PagePainter::placeCursor(const Cursor& cursor) {
    int visible = cursor.visible ? 1 : 0;
    if (visible != cursorState_) {
        curs_set(visible);  // sent at once, not kept for the next update
        // Showing the cursor may also stop its blinking (xterm's cnorm does): the PC's
        // blinking underline is set again.
        if (visible) WriteToTerminal(cursorStyle_);
        leaveok(stdscr, visible ? FALSE : TRUE);  // a hidden cursor need not be moved about
        cursorState_ = visible;
    }
    if (visible) {
        int row = std::clamp(cursor.row, 1, kRows);
        int column = std::clamp(cursor.column, 1, kColumns);
        wmove(stdscr, top_ + row - 1, left_ + column - 1);
    }
}

}  // namespace velmor
