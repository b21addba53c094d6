/*
 * Draws a column of push-button items, lets the user mark one with Up and Down or choose one by
 * its hot letter, and returns the choice or 0. SideMenu hides the cursor, builds a Menu, draws it
 * once and runs the key loop, which leaves the menu on screen. The marked item and the item marked
 * before it are both kept, so drawMark repaints only those two. Hot letters are coloured by
 * writing attributes straight into the screen page.
 */
#include "ui/side_menu.h"

#include <algorithm>

#include "platform/cp437.h"
#include "platform/numbers.h"
#include "ui/dialog_keys.h"
#include "ui/hidden_cursor.h"
#include "ui/screen.h"

namespace velmor {
namespace {

// The marked item stands between pointers; the title sits in the frame's top line between tees;
// a button's shadow is the half blocks below it and to its right.
const std::string kLeftMark = Glyphs(1, glyph::PointerRight);
const std::string kRightMark = Glyphs(1, glyph::PointerLeft);
const std::string kTitleOpen = Glyphs(1, glyph::RightTee);
const std::string kTitleClose = Glyphs(1, glyph::LeftTee);
constexpr uint8_t kShadowBelow = glyph::UpperHalf;
const std::string kShadowRight = Glyphs(1, glyph::LowerHalf);

class Menu {
public:
    Menu(Console& con, const SideMenuOptions& o) : con_(con), o_(o) {
        // Never read past the lists the caller handed in.
        int listed = static_cast<int>(std::min(o.items.size(), o.hotPositions.size()));
        // Both spans are numbered from 1, so the shorter one bounds the item count.
        count_ = std::clamp(o.itemCount, 0, std::max(listed - 1, 0));
        // A 10-letter longest item gives width_ 12, so each button spans left + 2 to left + 13.
        for (int k = 1; k <= count_; ++k) width_ = std::max(width_, static_cast<int>(o.items[k].size()) + 2);
        // Both start equal, so the first drawMark paints only the default item.
        current_ = previous_ = std::clamp(o.defaultItem, 0, count_);
    }

    void draw() {
        int frameAttribute = Attribute(o_.frameFg, o_.frameBg);
        if (o_.drawFrame == SideMenuFrame::Drawn)
            DrawBox(con_, Box{o_.top, o_.left, o_.bottom, o_.right}, frameAttribute, Frame::Single, o_.frameShadow);
        if (!o_.title.empty()) {
            // With left 3 and right 33, a 5-letter title gives 15.5 before rounding; printing one
            // column to the left puts the opening tee just before the title.
            int c = RoundHalfEven((o_.left + o_.right) / 2.0 - static_cast<double>(o_.title.size()) / 2.0);
            VideoPrint(con_, kTitleOpen + o_.title + kTitleClose, o_.top, c - 1, frameAttribute);
        }
        for (int k = 1; k <= count_; ++k) drawButton(k);
        drawMark();
    }

    // Runs the key loop; returns the choice.
    int run() {
        for (;;) {
            Key key = con_.ReadKey();
            if (key == keys::Up || key == keys::Down) {
                move(key == keys::Up ? -1 : +1);
                continue;
            }
            if (key == keys::Enter) return accept();
            if (key == keys::Esc) {
                // Esc unmarks the current item before the hot letters are reset, so none of them
                // keeps the marked colour.
                markItem(0);
                resetHotLetters();
                return 0;
            }
            // If hot letters repeat, the lowest-numbered item wins.
            if (int k = itemWithHotLetter(key); k > 0) {
                markItem(k);
                return accept();
            }
            if (o_.beepOnBadKey == BadKey::Beep) BadKeyBeep(con_);
        }
    }

private:
    int row(int k) const { return o_.top + 2 * k; }
    int itemAttribute() const { return Attribute(o_.itemFg, o_.itemBg); }
    // Button text starts at left + 3, so hot position 1 lands on left + 3.
    int hotColumn(int k) const { return o_.left + 2 + o_.hotPositions[k]; }
    bool hasHotLetter(int k) const { return CharAt(o_.items[k], o_.hotPositions[k]) != 0; }

    void colourHotLetter(int k, Colour foreground) {
        if (!hasHotLetter(k)) return;
        // Only the cell's attribute changes; the character VideoPrint drew stays.
        con_.machine.page.attr(row(k), hotColumn(k)) = Attribute(foreground, o_.itemBg);
    }

    void drawButton(int k) {
        VideoPrint(con_, std::string(width_, ' '), row(k), o_.left + 2, itemAttribute());
        VideoPrint(con_, o_.items[k], row(k), o_.left + 3, itemAttribute());
        // A black foreground on the frame's background makes the half blocks read as a shadow
        // offset one cell down and right.
        if (o_.itemBg != Colour::Black) {
            int shadowAttribute = Attribute(Colour::Black, o_.frameBg);
            VideoPrint(con_, Glyphs(width_, kShadowBelow), row(k) + 1, o_.left + 3, shadowAttribute);
            VideoPrint(con_, kShadowRight, row(k), o_.left + 2 + width_, shadowAttribute);
        }
        colourHotLetter(k, o_.hotFg);
    }

    void drawMark() {
        if (previous_ > 0) {
            // Only the text and one leading cell are rewritten, with a blank over the old pointer;
            // the right pointer at left + 1 + width_ is blanked separately.
            VideoPrint(con_, " " + o_.items[previous_], row(previous_), o_.left + 2, itemAttribute());
            VideoPrint(con_, " ", row(previous_), o_.left + 1 + width_, itemAttribute());
            colourHotLetter(previous_, o_.hotFg);
        }
        if (current_ > 0) {
            int selected = Attribute(o_.selectedFg, o_.itemBg);
            VideoPrint(con_, kLeftMark + o_.items[current_], row(current_), o_.left + 2, selected);
            VideoPrint(con_, kRightMark, row(current_), o_.left + 1 + width_, selected);
            colourHotLetter(current_, o_.hotFg);
        }
    }

    void markItem(int k) {
        previous_ = current_;
        current_ = k;
        drawMark();
    }

    void move(int step) {
        if (count_ == 0) return;
        int k = current_ + step;
        // Wraps in both directions; from no mark (0), Down gives 1 and Up gives the last item.
        if (k > count_) k = 1;
        if (k < 1) k = count_;
        markItem(k);
    }

    int itemWithHotLetter(Key key) const {
        for (int k = 1; k <= count_; ++k)
            if (hasHotLetter(k) && IsHotLetter(key, CharAt(o_.items[k], o_.hotPositions[k]))) return k;
        return 0;
    }

    int accept() {
        resetHotLetters();
        // With no default item and no move, Enter returns 0, the same as Esc.
        return current_;
    }

    // On every exit the hot letters lose their colour; the marked item's takes the marked colour.
    void resetHotLetters() {
        for (int k = 1; k <= count_; ++k) colourHotLetter(k, k == current_ ? o_.selectedFg : o_.itemFg);
    }

    Console& con_;
    const SideMenuOptions& o_;
    int count_ = 0;
    int width_ = 2;  // the longest item text + 2
    int current_ = 0;
    int previous_ = 0;
};

}  // namespace

int SideMenu(Console& con, const SideMenuOptions& options) {
    HiddenCursor hidden(con);
    Menu menu(con, options);
    menu.draw();
    return menu.run();
}

}  // namespace velmor
