/*
 * Runs the read-only list viewer. A Viewer holds the range of item numbers on view and draws those
 * rows. It then loops on keys, computes the next view with scrolled, and redraws only when the
 * view changed. Items are numbered from 1, so items[0] is never shown.
 */
#include "ui/list_viewer.h"

#include <algorithm>

#include "ui/dialog_keys.h"

namespace velmor {
namespace {

// The items on view: first and last always span `visible` rows, even past the end of a short list.
struct View {
    int first;
    int last;
    friend bool operator==(const View&, const View&) = default;
};

class Viewer {
public:
    Viewer(Console& con, std::span<const std::string> items, int count, const ListViewerOptions& o)
        : con_(con),
          items_(items),
          count_(std::clamp(count, 0, std::max(static_cast<int>(items.size()) - 1, 0))),
          width_(std::max(o.width, 0)),
          topRow_(o.topRow),
          leftColumn_(o.leftColumn),
          visible_(std::max(o.bottomRow - o.topRow + 1, 1)),
          view_{1, visible_} {}

    void draw() {
        for (int i = view_.first; i <= view_.last; ++i) {
            // Rows past count are blank, and every row is cut or padded to exactly width
            // characters.
            std::string row = i <= count_ ? items_[i].substr(0, width_) : std::string();
            row.resize(width_, ' ');
            con_.MoveCursor(topRow_ + (i - view_.first), leftColumn_, false);
            con_.PrintText(row);
        }
    }

    // The view after a key; the same view when the key changes nothing.
    View scrolled(Key key) const {
        auto [first, last] = view_;
        if (key == keys::Down && last < count_) return {first + 1, last + 1};
        if (key == keys::Up && first > 1) return {first - 1, last - 1};
        if (key == keys::PgDn || key == keys::Enter) {
            // Moves a full page when one fits, otherwise to the last page. With 15 rows and 40
            // items, 1 to 15 goes to 16 to 30, then to 26 to 40. bottom is reached only when last
            // < count, so count exceeds visible and first stays above 1.
            if (last + visible_ < count_) return {first + visible_, last + visible_};
            if (last < count_) return bottom();
        }
        if (key == keys::PgUp) {
            if (first > visible_) return {first - visible_, last - visible_};
            if (first > 1) return top();
        }
        if (key == keys::Home && first > 1) return top();
        if (key == keys::End && last < count_) return bottom();
        return view_;
    }

    void run() {
        for (;;) {
            Key key = con_.ReadKey();
            if (key == keys::Esc) return;
            View next = scrolled(key);
            if (next == view_) continue;
            view_ = next;
            draw();
        }
    }

private:
    View top() const { return {1, visible_}; }
    View bottom() const { return {count_ - visible_ + 1, count_}; }

    Console& con_;
    std::span<const std::string> items_;
    int count_;
    int width_;
    int topRow_;
    int leftColumn_;
    int visible_;
    View view_;
};

}  // namespace

void ListViewer(Console& con, std::span<const std::string> items, int count, const ListViewerOptions& options) {
    Viewer viewer(con, items, count, options);
    con.SetColor(options.foreground, options.background);
    viewer.draw();
    viewer.run();
}

}  // namespace velmor
