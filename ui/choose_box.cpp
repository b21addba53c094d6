/*
 * Draws and runs two modal boxes on the text page: a two-button question (ChooseBox) and a
 * one-button notice (OkBox). Each opens a double-framed window into its own save buffer, puts two
 * text lines above a divider and its buttons on the row below it, reads keys until one ends the
 * box, then closes the window from the same buffer. ChoiceDialog computes the question box's
 * geometry once in its constructor and keeps the selected button, and its open, decide and close
 * must run in that order. The cursor is hidden while either box runs.
 */
#include "ui/choose_box.h"

#include <algorithm>
#include <cmath>

#include "platform/cp437.h"
#include "ui/dialog_keys.h"
#include "ui/hidden_cursor.h"
#include "ui/screen.h"

namespace velmor {
namespace {

// The length in bytes, as an int for the column arithmetic.
int Length(const std::string& text) { return static_cast<int>(text.size()); }
// Rounds toward minus infinity, unlike integer division: FloorDiv(-7, 3) is -3 where -7 / 3 is -2.
// The button gap goes negative when the captions are wider than the box.
int FloorDiv(int a, int b) { return static_cast<int>(std::floor(static_cast<double>(a) / b)); }

// A tee at column left, lineCells horizontals, then a tee: lineCells + 2 cells. In ChoiceDialog
// that is innerWidth + 3, the box's width from left to right_; in OkBox it is innerWidth + 2,
// again the full width.
void DrawDivider(Console& con, int row, int left, int lineCells, int attribute) {
    VideoPrint(con,
               Glyphs(1, glyph::DoubleVerticalLeftTee) + Glyphs(lineCells, glyph::Horizontal) +
                   Glyphs(1, glyph::DoubleVerticalRightTee),
               row, left, attribute);
}

// Positions off the 25 x 80 page are ignored; rows and columns are 1-based.
void SetAttribute(Console& con, int row, int column, int attribute) {
    if (row >= 1 && row <= kRows && column >= 1 && column <= kColumns)
        con.machine.page.attr(row, column) = static_cast<uint8_t>(attribute);
}

class ChoiceDialog {
public:
    // With the defaults (left 39, lines under 25 bytes, "YES" and "No") the inner width is 25,
    // right_ is 66 and gap is 25 - 3 - 2 + 3 = 23. FloorDiv(23, 3) is 7, so the first button
    // starts at column 46 and the second at 46 + 3 + 7 - 1 = 55.
    ChoiceDialog(Console& con, const ChooseBoxOptions& o) : con_(con), o_(o) {
        innerWidth_ = std::max({25, Length(o.line1), Length(o.line2)});
        right_ = o.left + innerWidth_ + 2;
        bottom_ = o.top + 5;
        int gap = innerWidth_ - Length(o.button1) - Length(o.button2) + 3;
        column1_ = o.left + FloorDiv(gap, 3);
        column2_ = column1_ + Length(o.button1) + FloorDiv(gap, 3) - 1;
    }

    // Rows from top: frame, line1, line2, divider at top + 3, buttons at top + 4, frame at top + 5
    // (bottom_).
    void open() {
        int boxAttribute = Attribute(o_.boxFg, o_.boxBg);
        OpenWindow(con_, Box{o_.top, o_.left, bottom_, right_}, boxAttribute, Frame::Double, o_.shadow, buffer_);
        DrawDivider(con_, o_.top + 3, o_.left, innerWidth_ + 1, boxAttribute);
        writeCentred(o_.line1, o_.top + 1);
        writeCentred(o_.line2, o_.top + 2);
        drawButtons();
    }

    // Takes keys until one decides; keys typed before the box opened count.
    Choice decide() {
        // Enter is tested first, then the hot letters, then Esc. A hot letter redraws the
        // selection before returning, so the chosen button shows until close; Esc returns without
        // a redraw.
        for (;;) {
            Key key = con_.ReadKey();
            if (key == keys::Enter) return choice_;
            if (IsHotLetter(key, CharAt(o_.button1, o_.hot1))) return select(Choice::Button1);
            if (IsHotLetter(key, CharAt(o_.button2, o_.hot2))) return select(Choice::Button2);
            if (key == keys::Esc) return Choice::Esc;
            // Shift-Tab arrives as 0, 15; a plain code 15 toggles alike.
            if (key == keys::Tab || key == keys::CtrlO || key == keys::ShiftTab) {
                // Each toggle key swaps the selection and redraws both buttons.
                choice_ = choice_ == Choice::Button1 ? Choice::Button2 : Choice::Button1;
                drawButtons();
            } else if (o_.beepOnBadKey == BadKey::Beep) {
                BadKeyBeep(con_);
            }
        }
    }

    void close() { CloseWindow(con_, buffer_); }

private:
    Choice select(Choice choice) {
        choice_ = choice;
        drawButtons();
        return choice_;
    }

    // Centred on the box's middle column: with left 39 and right_ 66, a 20-byte line starts at 52
    // - 10 + 1 = 43.
    void writeCentred(const std::string& line, int row) {
        int column = FloorDiv(o_.left + right_, 2) - Length(line) / 2 + 1;
        VideoPrint(con_, line, row, column, Attribute(o_.textFg, o_.boxBg));
    }

    // hot is a 1-based position in the caption; when CharAt gives 0 no letter is highlighted. The
    // hot letter keeps the button's background, so a selected button still looks selected.
    void drawButton(const std::string& caption, int column, int hot, bool selected) {
        Colour background = selected ? o_.selectedBg : o_.boxBg;
        Colour foreground = selected ? o_.selectedFg : o_.boxFg;
        VideoPrint(con_, caption, o_.top + 4, column, Attribute(foreground, background));
        if (CharAt(caption, hot) != 0)
            SetAttribute(con_, o_.top + 4, column + hot - 1, Attribute(o_.hotFg, background));
    }

    void drawButtons() {
        drawButton(o_.button1, column1_, o_.hot1, choice_ == Choice::Button1);
        drawButton(o_.button2, column2_, o_.hot2, choice_ == Choice::Button2);
    }

    Console& con_;
    // A reference, so the options must outlive the dialog, as they do inside ChooseBox.
    const ChooseBoxOptions& o_;
    SaveBuffer buffer_{SaveBuffer::kDialogWords};
    int innerWidth_ = 25;
    int right_ = 0;
    int bottom_ = 0;
    int column1_ = 0;
    int column2_ = 0;
    Choice choice_ = Choice::Button1;  // the first button is always selected first
};

}  // namespace

// The dialog closes before the cursor guard leaves scope.
Choice ChooseBox(Console& con, const ChooseBoxOptions& options) {
    HiddenCursor hidden(con);
    ChoiceDialog dialog(con, options);
    dialog.open();
    Choice choice = dialog.decide();
    dialog.close();
    return choice;
}

// The inner width is at least 6, and right is left + innerWidth + 1, so the box is innerWidth + 2
// cells wide. With the defaults, right is 27 and "OK" starts at FloorDiv(20 + 27 - 2, 2) = 22.
void OkBox(Console& con, const OkBoxOptions& o) {
    HiddenCursor hidden(con);
    int innerWidth = std::max({6, Length(o.line1), Length(o.line2)});
    int right = o.left + innerWidth + 1;
    int frameAttribute = Attribute(o.frameFg, o.bg);
    SaveBuffer buffer(SaveBuffer::kDialogWords);
    OpenWindow(con, Box{o.top, o.left, o.top + 5, right}, frameAttribute, Frame::Double, o.shadow, buffer);
    DrawDivider(con, o.top + 3, o.left, innerWidth, frameAttribute);
    // The lines are not centred: callers pad them to the same length.
    VideoPrint(con, o.line1, o.top + 1, o.left + 1, Attribute(o.textFg, o.bg));
    VideoPrint(con, o.line2, o.top + 2, o.left + 1, Attribute(o.textFg, o.bg));
    int captionColumn = FloorDiv(o.left + right - Length(o.buttonText), 2);
    VideoPrint(con, o.buttonText, o.top + 4, captionColumn, frameAttribute);
    // The hot letter is printed again over its place in the caption, in the hot colour.
    uint8_t hot = CharAt(o.buttonText, o.hotPosition);
    if (hot != 0)
        VideoPrint(con, std::string(1, static_cast<char>(hot)), o.top + 4, captionColumn + o.hotPosition - 1,
                   Attribute(o.hotFg, o.bg));

    // A notice must be read: keys typed before it appeared do not acknowledge it.
    FlushKeyboard(con);
    // A hot letter ends the box only when the caption has one at hotPosition.
    for (;;) {
        Key key = con.ReadKey();
        if (key == keys::Enter || key == keys::Esc || (hot != 0 && IsHotLetter(key, hot))) break;
        if (o.beepOnBadKey == BadKey::Beep) BadKeyBeep(con);
    }
    CloseWindow(con, buffer);
}

}  // namespace velmor
