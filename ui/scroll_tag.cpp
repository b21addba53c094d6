/*
 * Shows a framed, scrolling list in which the user tags entries, and returns how many are tagged.
 * ScrollTag hides the cursor and takes a TagList through open, browse and close. Open pads the
 * items in place and paints the frame, rules, title and caption. Browse reads keys until Enter,
 * the accept letter or Esc. Close keeps or clears the marks, restores the screen and trims the
 * items. The key handlers share the cursor, the view's ends and the last cursor drawn, and
 * drawView repaints rows only when the cursor has moved. Unlike the pick list, an empty list still
 * opens.
 */
#include "ui/scroll_tag.h"

#include <algorithm>
#include <cmath>

#include "platform/cp437.h"
#include "platform/numbers.h"
#include "ui/dialog_keys.h"
#include "ui/hidden_cursor.h"
#include "ui/screen.h"

namespace velmor {
namespace {

constexpr char kTagSign = glyph::PointerRight;
const std::string kMoreAbove = " " + Glyphs(1, glyph::TriangleUp) + " ";
const std::string kMoreBelow = " " + Glyphs(1, glyph::TriangleDown) + " ";

int FloorOf(double value) { return static_cast<int>(std::floor(value)); }

class TagList {
public:
    TagList(Console& con, const ScrollTagOptions& o, std::span<std::string> items, int count, std::span<int16_t> tags)
        : con_(con), o_(o), items_(items), tags_(tags) {
        // Both spans are numbered from 1, so the shorter one bounds the count.
        int listed = static_cast<int>(std::min(items.size(), tags.size())) - 1;
        count_ = std::clamp(count, 0, std::max(listed, 0));
        rows_ = std::max(o.rows, 1);
        // Layout: frame at top, title at top + 1, double rule at top + 2, list rows from top + 3
        // to top + rows + 2, single rule at top + rows + 3, caption at top + rows + 4, frame
        // bottom at top + rows + 5.
        bottom_ = o.top + rows_ + 5;
        right_ = o.left + o.width - 1;
        // With fewer entries than rows, the view ends at the last entry and the remaining rows
        // stay blank.
        last_ = std::min(rows_, count_);
    }

    void open() {
        int rowWidth = std::max(o_.width - 2, 0);
        for (int i = 1; i <= count_; ++i) {
            // One blank for the mark column, the text, blanks to the row's width.
            std::string padded = " " + items_[i];
            padded.resize(rowWidth, ' ');
            items_[i] = padded;
        }
        OpenWindow(con_, Box{o_.top, o_.left, bottom_, right_}, normal(), Frame::Single, o_.shadow, buffer_);
        VideoPrint(con_,
                   Glyphs(1, glyph::DoubleHorizontalLeftTee) + Glyphs(rowWidth, glyph::DoubleHorizontal) +
                       Glyphs(1, glyph::DoubleHorizontalRightTee),
                   o_.top + 2, o_.left, normal());
        VideoPrint(con_, Glyphs(1, glyph::LeftTee) + Glyphs(rowWidth, glyph::Horizontal) + Glyphs(1, glyph::RightTee),
                   lowerRuleRow(), o_.left, normal());
        // With the defaults (left 11, width 58) right is 68 and the middle 39.5 floors to 39, so a
        // 5-letter title starts at column 37.
        int titleColumn = FloorOf((o_.left + right_) / 2.0) - static_cast<int>(o_.title.size()) / 2;
        VideoPrint(con_, o_.title, o_.top + 1, titleColumn, Attribute(o_.titleFg, o_.normalBg));
        // Centres the caption in the inner width: a 20-letter caption in width 58 gives floor(28 -
        // 10) + 1, starting at left + 19.
        int captionColumn = o_.left + FloorOf((o_.width - 2) / 2.0 - o_.caption.size() / 2.0) + 1;
        VideoPrint(con_, o_.caption, bottom_ - 1, captionColumn, normal());
        if (uint8_t accept = CharAt(o_.caption, o_.hotPosition); accept != 0)
            VideoPrint(con_, std::string(1, static_cast<char>(accept)), bottom_ - 1, captionColumn + o_.hotPosition - 1,
                       Attribute(o_.selectedBg, o_.normalBg));
        drawView();
    }

    // Runs the key loop; true when the marks are kept, false after Esc.
    bool browse() {
        uint8_t accept = CharAt(o_.caption, o_.hotPosition);
        for (;;) {
            Key key = con_.ReadKey();
            if (key.extended()) {
                if (!moveCursor(key) && o_.beepOnBadKey == BadKey::Beep) BadKeyBeep(con_);
                continue;
            }
            // The accept letter is tested before jumpTo, so that letter can never jump to an entry
            // beginning with it.
            if (key == keys::Enter || (accept != 0 && IsHotLetter(key, accept))) return true;
            if (key == keys::Esc) return false;
            // Ordinary characters never beep; one that matches no entry is ignored.
            if (key == keys::Space) toggleMark();
            else jumpTo(UpperAscii(key.ch));
        }
    }

    // Counts the marks (clearing them all first when `keep` is false), restores the screen and
    // gives the entries back without blanks at either end.
    int close(bool keep) {
        int tagged = 0;
        for (int i = 1; i <= count_; ++i) {
            if (!keep) tags_[i] = 0;
            // Only a mark of exactly 1 counts; other values, when kept, are left as they are and
            // not counted.
            if (tags_[i] == 1) ++tagged;
        }
        CloseWindow(con_, buffer_);
        for (int i = 1; i <= count_; ++i) items_[i] = TrimmedBlanks(items_[i]);
        return tagged;
    }

private:
    uint8_t normal() const { return Attribute(o_.normalFg, o_.normalBg); }
    uint8_t highlight() const { return Attribute(o_.selectedFg, o_.selectedBg); }
    int lowerRuleRow() const { return o_.top + rows_ + 3; }
    int taggedNow() const {
        // Counting starts at index 1 because tags are numbered from 1.
        return static_cast<int>(std::count(tags_.begin() + 1, tags_.begin() + 1 + count_, int16_t{1}));
    }

    // True when the key is one of the list's cursor keys.
    bool moveCursor(Key key) {
        int page = pageStep();
        switch (key.scan) {
            case keys::Up.scan: cursor_ = std::max(cursor_ - 1, 1); break;
            case keys::Down.scan: cursor_ = std::min(cursor_ + 1, count_); break;
            case keys::PgUp.scan: cursor_ = std::max(cursor_ - page, 1); break;
            case keys::PgDn.scan: cursor_ = std::min(cursor_ + page, count_); break;
            case keys::Home.scan: cursor_ = 1; break;
            case keys::End.scan: cursor_ = count_; break;
            default: return false;
        }
        drawView();
        return true;
    }

    // The page step is a fifth of the whole list, not a window's height: 0 for 2 entries.
    int pageStep() const { return RoundHalfEven(count_ / 5.0); }

    void toggleMark() {
        // With no entries, index 1 need not exist in tags.
        if (count_ == 0) return;
        // Any value other than 1 counts as untagged, so toggling it sets it to 1.
        bool tagging = tags_[cursor_] != 1;
        // The limit is checked only when adding a mark; removing one is never refused.
        if (tagging && o_.maxTags > 0 && taggedNow() >= o_.maxTags) {
            BadKeyBeep(con_);  // one mark too many: refused, and the bar stays
            return;
        }
        tags_[cursor_] = tagging ? 1 : 0;
        cursor_ = std::min(cursor_ + 1, count_);
        drawn_ = 0;  // the mark must show even when the bar stays on the last entry
        drawView();
    }

    // Entries keep their case, so only those that begin with a capital, a digit or a sign
    // can be reached.
    void jumpTo(uint8_t ch) {
        for (int i = 1; i <= count_; ++i) {
            // Items carry a padded leading blank, so the match is on the first character of the
            // text itself; an all-blank item is skipped.
            size_t start = items_[i].find_first_not_of(' ');
            if (start == std::string::npos || static_cast<uint8_t>(items_[i][start]) != ch) continue;
            cursor_ = i;
            // Puts the hit at the top of the view, or shows the last page when it lies near the
            // end: with 20 entries and 14 rows, a hit on 10 gives a view of 7 to 20.
            first_ = i;
            last_ = i + rows_ - 1;
            if (last_ > count_) {
                last_ = count_;
                first_ = count_ - rows_ + 1;
            }
            // This happens only when the list is shorter than the view.
            if (first_ < 1) {
                first_ = 1;
                last_ = std::min(rows_, count_);
            }
            // drawRows sets drawn_ itself, so the next drawView sees no move.
            drawRows();
            drawMoreSigns();
            return;
        }
    }

    void drawView() {
        if (cursor_ != drawn_) {
            // Scrolls just far enough to bring the cursor into view at the nearer edge.
            if (cursor_ > last_) {
                last_ = cursor_;
                first_ = cursor_ - rows_ + 1;
            }
            if (cursor_ < first_) {
                first_ = cursor_;
                last_ = cursor_ + rows_ - 1;
            }
            drawRows();
        }
        drawMoreSigns();
    }

    void drawRows() {
        for (int i = first_; i <= last_; ++i) {
            std::string row = items_[i];
            // Cell 0 is the padded leading blank, reused for the tag sign.
            if (!row.empty()) row[0] = tags_[i] == 1 ? kTagSign : ' ';
            VideoPrint(con_, row, o_.top + 3 + (i - first_), o_.left + 1, i == cursor_ ? highlight() : normal());
        }
        drawn_ = cursor_;
    }

    void drawMoreSigns() {
        // With width 58, floor(28.5) is 28, so each sign covers left + 28 to left + 30. The signs
        // follow the view: an arrow while entries lie beyond it, otherwise pieces of the matching
        // rule.
        int column = o_.left + FloorOf(o_.width / 2.0 - 0.5);
        VideoPrint(con_, first_ > 1 ? kMoreAbove : Glyphs(3, glyph::DoubleHorizontal), o_.top + 2, column, normal());
        VideoPrint(con_, last_ < count_ ? kMoreBelow : Glyphs(3, glyph::Horizontal), lowerRuleRow(), column, normal());
    }

    Console& con_;
    const ScrollTagOptions& o_;
    std::span<std::string> items_;
    std::span<int16_t> tags_;
    SaveBuffer buffer_{SaveBuffer::kDialogWords};
    int count_ = 0;
    int rows_ = 1;
    int bottom_ = 0;
    int right_ = 0;
    int cursor_ = 1;
    int first_ = 1;
    int last_ = 0;
    int drawn_ = 0;  // the entry the bar was last drawn on; 0: none yet
};

}  // namespace

int ScrollTag(Console& con, const ScrollTagOptions& options, std::span<std::string> items, int count,
              std::span<int16_t> tags) {
    HiddenCursor hidden(con);
    TagList list(con, options, items, count, tags);
    list.open();
    bool keep = list.browse();
    return list.close(keep);
}

}  // namespace velmor
