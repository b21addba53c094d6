/*
 * Shows a framed, scrolling list of numbered entries and returns the one the user picks, or 0.
 * ScrollMenu clamps the count, hides the cursor and takes a PickList through open, pick and close,
 * in that order. Open pads the entries in place and paints the window. Pick reads keys until Enter
 * or Esc. Close restores the screen and trims the entries back. The entry under the bar and the
 * first and last entries in view are kept as separate numbers: the key handlers move them, and
 * draw clamps them and paints the rows.
 */
#include "ui/scroll_menu.h"

#include <algorithm>

#include "platform/cp437.h"
#include "platform/numbers.h"
#include "ui/dialog_keys.h"
#include "ui/hidden_cursor.h"
#include "ui/screen.h"

namespace velmor {
namespace {

// The up and down marks fill the same three columns as kNoMore, so each overwrites the other in
// the frame line.
const std::string kMoreAbove = " " + Glyphs(1, glyph::TriangleUp) + " ";
const std::string kMoreBelow = " " + Glyphs(1, glyph::TriangleDown) + " ";
const std::string kNoMore = Glyphs(3, glyph::DoubleHorizontal);

// The list's cells never blink, whatever background the caller gives.
constexpr int WithoutBlink(uint8_t attribute) { return attribute & 0x7F; }

class PickList {
public:
    PickList(Console& con, ScrollMenuOptions& o, std::span<std::string> entries, int count)
        : con_(con), o_(o), entries_(entries), count_(count) {}

    void open() {
        // std::clamp needs count_ of at least 1, which ScrollMenu ensures by returning early; the
        // clamped row count is written back into the caller's options.
        o_.visibleRows = std::clamp(o_.visibleRows, 1, count_);
        rows_ = o_.visibleRows;
        showStart();
        int rowWidth = std::max(o_.width - 2, 0);
        for (int k = 1; k <= count_; ++k) {
            // The leading blank sets the text one cell in from the frame, and resizing to the
            // inner width lets each row fully overwrite what was drawn there before.
            std::string padded = " " + entries_[k];
            padded.resize(rowWidth, ' ');  // what does not fit is cut off
            entries_[k] = padded;
        }
        OpenWindow(con_, Box{o_.top, o_.left, bottomRow(), o_.left + o_.width - 1}, Attribute(o_.listFg, o_.listBg),
                   Frame::DoubleHorizontal, o_.listShadow, buffer_);
        int length = static_cast<int>(o_.listTitle.size());
        // The margin on each side is (width - length - 2) / 2: a 4-letter title in the default
        // width 16 gets 5 blanks either side, 14 cells in all, and a title as wide as the inner
        // width or wider gets none. The padded title is stored back in the options.
        if (length != o_.width) {
            std::string margin(std::max((o_.width - length - 2) / 2, 0), ' ');
            o_.listTitle = margin + o_.listTitle + margin;
        }
        VideoPrint(con_, o_.listTitle, o_.top + 1, o_.left + 1, WithoutBlink(Attribute(o_.titleFg, o_.listBg)));
        VideoPrint(con_,
                   Glyphs(1, glyph::DoubleHorizontalLeftTee) + Glyphs(rowWidth, glyph::DoubleHorizontal) +
                       Glyphs(1, glyph::DoubleHorizontalRightTee),
                   separatorRow(), o_.left, normal());
        draw();
    }

    // Runs the key loop; returns the entry picked or 0.
    int pick() {
        for (;;) {
            Key key = con_.ReadKey();
            if (key == keys::Enter) {
                draw();
                return picked_;
            }
            if (key == keys::Esc) return 0;
            // Ordinary keys other than Enter and Esc also land here and beep as bad keys.
            if (key.extended() && move(key)) {
                draw();
            } else if (o_.listBeep == BadKey::Beep) {
                BadKeyBeep(con_);
            }
        }
    }

    void close() {
        CloseWindow(con_, buffer_);
        for (int k = 1; k <= count_; ++k) entries_[k] = TrimmedBlanks(entries_[k]);
    }

private:
    int normal() const { return WithoutBlink(Attribute(o_.listFg, o_.listBg)); }
    int separatorRow() const { return o_.top + 2; }
    int bottomRow() const { return o_.top + o_.visibleRows + 3; }

    // True when the key is one of the list's cursor keys.
    bool move(Key key) {
        switch (key.scan) {
            case keys::Down.scan:
                picked_ = std::min(picked_ + 1, count_);
                if (picked_ > last_) scrollBy(1);
                return true;
            case keys::Up.scan:
                picked_ = std::max(picked_ - 1, 1);
                if (picked_ < first_) scrollBy(-1);
                return true;
            // PgDn shifts the view a whole page even when the bar stops short, then pulls it back
            // to the last page: with 10 entries, 7 rows and entries 1 to 7 in view, the bar goes
            // from 1 to 8 and the view from 8–14 to 4–10.
            case keys::PgDn.scan:
                picked_ = std::min(picked_ + rows_, count_);
                scrollBy(rows_);
                if (last_ > count_) showEnd();
                return true;
            // PgUp mirrors PgDn, snapping back to the first page when the view runs above entry 1.
            case keys::PgUp.scan:
                picked_ = std::max(picked_ - rows_, 1);
                scrollBy(-rows_);
                if (first_ < 1) showStart();
                return true;
            case keys::Home.scan:
                picked_ = 1;
                showStart();
                return true;
            case keys::End.scan:
                picked_ = count_;
                showEnd();
                return true;
            default: return false;
        }
    }

    void scrollBy(int step) {
        first_ += step;
        last_ += step;
    }
    void showStart() {
        first_ = 1;
        last_ = rows_;
    }
    void showEnd() {
        last_ = count_;
        first_ = count_ - rows_ + 1;
    }

    void draw() {
        first_ = std::max(first_, 1);
        last_ = std::min(last_, count_);
        // Entry i goes on row top + 3 + (i - first_), so the first entry in view sits just under
        // the separator.
        for (int i = first_; i <= last_; ++i)
            if (i != picked_) VideoPrint(con_, entries_[i], o_.top + 2 + (i - first_ + 1), o_.left + 1, normal());
        // The bar's row is counted from the bottom of the list.
        int fromBottom = std::clamp(last_ - picked_, 0, rows_ - 1);
        // For example, with 7 rows, entries 4 to 10 in view and the bar on 8, fromBottom is 2 and
        // the bar goes on row top + 7, the row the loop would give entry 8.
        VideoPrint(con_, entries_[picked_], o_.top + rows_ + 2 - fromBottom, o_.left + 1,
                   Attribute(o_.barFg, o_.barBg));
        // A mark is written while entries lie hidden beyond the view; it is wiped only when the
        // bar reaches the first or the last entry, not as soon as nothing is hidden any more.
        int column = RoundHalfEven(o_.left + (o_.width - 1) / 2.0 - 1);
        if (first_ > 1) VideoPrint(con_, kMoreAbove, separatorRow(), column, normal());
        if (last_ < count_) VideoPrint(con_, kMoreBelow, bottomRow(), column, normal());
        if (picked_ == 1) VideoPrint(con_, kNoMore, separatorRow(), column, normal());
        if (picked_ == count_) VideoPrint(con_, kNoMore, bottomRow(), column, normal());
    }

    Console& con_;
    ScrollMenuOptions& o_;
    std::span<std::string> entries_;
    SaveBuffer buffer_{SaveBuffer::kDialogWords};
    int count_;
    int rows_ = 1;
    int picked_ = 1;  // the entry under the bar
    int first_ = 1;
    int last_ = 1;
};

}  // namespace

int ScrollMenu(Console& con, ScrollMenuOptions& options, std::span<std::string> entries, int entryCount) {
    // Entry 0 is unused, so at most size - 1 entries can be listed; an empty span gives 0.
    int count = std::clamp(entryCount, 0, std::max(static_cast<int>(entries.size()) - 1, 0));
    if (count == 0) return 0;  // nothing to pick: no entry number would be true
    HiddenCursor hidden(con);
    PickList list(con, options, entries, count);
    list.open();
    int picked = list.pick();
    list.close();
    return picked;
}

}  // namespace velmor
