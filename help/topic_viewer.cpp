/*
 * Shows one help topic in a window laid over the screen and lets the user scroll it until Esc or
 * Enter. ViewTopic looks up the HelpContext topic, loads its text and closes the file before
 * TopicView takes over. TopicView opens the window and draws the status line, scroll bar and first
 * page. It then loops on keys, redrawing a single line for one-line scrolls and the whole page
 * otherwise. firstVisible_ and lastVisible_ record which text lines are shown; they set both the
 * scroll limits and the thumb position.
 */
#include "help/topic_viewer.h"

#include <algorithm>
#include <string_view>

#include "help/help_draw.h"
#include "help/help_engine.h"
#include "help/help_text.h"
#include "platform/cp437.h"

namespace velmor {
namespace {

// The scroll bar: a dark thumb on a light track.
constexpr uint8_t kThumb = glyph::DarkShade, kTrack = glyph::LightShade;
// The status line.
const std::string kArrows = Glyphs({glyph::ArrowDown, glyph::ArrowUp, glyph::ArrowRight, glyph::ArrowLeft});
// The hot-key status also offers Ctrl-F1; opened from the index the line leaves it out, since
// readKeys ignores Ctrl-F1 then.
const std::string kStatusFromHotKey = "<Ctrl-F1 Index> <" + kArrows + " Scroll> <Esc=Exit> ";
const std::string kStatusFromIndex = "<" + kArrows + " Scroll> <Esc=Exit>";

class TopicView {
public:
    // Members initialise in declaration order: text_ comes before lines_ and engine_ before p_, so
    // the line table is built from the moved-in text; reordering those fields would break this.
    TopicView(HelpHost& host, std::vector<uint8_t> text, const TopicEntry& entry)
        : host_(host),
          engine_(host.helpEngine),
          p_(engine_.parameters),
          text_(std::move(text)),
          lines_(BuildLineTable(text_, entry.lineCount)),
          maxWidth_(entry.maxWidth) {}

    TopicExit run() {
        int handle = 0;
        WindowOpen(host_, engine_.windows, handle, Box{p_.HelpTop, p_.HelpLeft, p_.HelpBottom, p_.HelpRight},
                   p_.HelpTextFg, p_.HelpTextBg);
        drawStatusLine();
        drawScrollBar();
        drawPage();
        TopicExit exit = readKeys();
        WindowClose(host_, engine_.windows, handle);
        return exit;
    }

private:
    // Inside the frame: the defaults (rows 3 to 23, columns 14 to 66) give 19 text rows and 51
    // text columns.
    int rows() const { return p_.HelpBottom - p_.HelpTop - 1; }     // R
    int columns() const { return p_.HelpRight - p_.HelpLeft - 1; }  // W
    int firstRow() const { return p_.HelpTop + 1; }
    int lastRow() const { return p_.HelpBottom - 1; }
    int firstColumn() const { return p_.HelpLeft + 1; }
    int lineCount() const { return static_cast<int>(lines_.size()); }

    void drawStatusLine() {
        std::string_view status = engine_.indexMode ? kStatusFromIndex : kStatusFromHotKey;
        uint8_t attribute = engine_.invertedAttribute();
        // Covers the window's bottom row from edge to edge, over the frame, padding with blanks or
        // cutting the text where the window is narrower than it.
        for (int column = p_.HelpLeft; column <= p_.HelpRight; ++column) {
            size_t at = static_cast<size_t>(column - p_.HelpLeft);
            PutHelpCell(host_, p_.HelpBottom, column, at < status.size() ? static_cast<uint8_t>(status[at]) : ' ',
                        attribute);
        }
    }

    void drawScrollBar() {
        // The scroll bar takes the place of the frame's right edge beside the text rows.
        for (int row = firstRow(); row <= lastRow(); ++row)
            PutHelpChar(host_, row, p_.HelpRight, row == firstRow() ? kThumb : kTrack);
        thumb_ = 0;
    }

    void drawLine(int textRow, int line) {
        auto cells = RenderLine(text_, lines_[static_cast<size_t>(line)], offset_, columns(), engine_.textAttribute(),
                                engine_.markAttribute());
        int column = firstColumn();
        for (const HelpCell& cell : cells) PutHelpCell(host_, firstRow() + textRow, column++, cell.ch, cell.attribute);
    }

    void drawPage() {
        // A short last page draws only the lines left; an empty topic draws none and leaves
        // lastVisible_ at -1, so canGoDown is false.
        int shown = std::clamp(std::min(rows(), lineCount() - firstVisible_), 0, rows());
        for (int n = 0; n < shown; ++n) drawLine(n, firstVisible_ + n);
        lastVisible_ = firstVisible_ + shown - 1;
    }

    void updateThumb() {
        // Maps how far the page has moved past the first screenful onto the rows: with 19 rows and
        // 50 lines, lastVisible_ 19 gives row 0 and 49 gives 30*19/31 = 18, the last row. The
        // division only runs once lastVisible_ reaches rows, which needs more lines than rows.
        int p = lastVisible_ < rows() ? 0 : (lastVisible_ - rows()) * rows() / (lineCount() - rows());
        PutHelpCell(host_, firstRow() + thumb_, p_.HelpRight, kTrack, engine_.textAttribute());
        PutHelpCell(host_, firstRow() + p, p_.HelpRight, kThumb, engine_.textAttribute());
        thumb_ = p;
    }

    void scrollLines(int lines) {
        // Ends one column short of HelpRight so the scroll bar stays put.
        ScrollArea(host_, Box{firstRow(), firstColumn(), lastRow(), p_.HelpRight - 1}, lines, engine_.textAttribute());
    }

    bool canGoDown() const { return lastVisible_ + 1 < lineCount(); }

    // Called only when canGoDown holds; the page is then full, so the new line goes on the last
    // text row.
    void down() {
        scrollLines(1);
        ++firstVisible_;
        ++lastVisible_;
        drawLine(rows() - 1, lastVisible_);
        updateThumb();
    }

    void up() {
        scrollLines(-1);
        --firstVisible_;
        --lastVisible_;
        drawLine(0, firstVisible_);
        updateThumb();
    }

    void pageDown() {
        // Moves a page less one line, keeping one line in common; near the end it moves only far
        // enough for the last line to reach the bottom: 30 lines, 19 rows and lastVisible_ 18 give
        // firstVisible_ 11.
        firstVisible_ += lastVisible_ + rows() < lineCount() ? rows() - 1 : lineCount() - 1 - lastVisible_;
        drawPage();
        updateThumb();
    }

    void pageUp() {
        // Goes back a page less one line, or to the first line when fewer lie above.
        firstVisible_ -= rows() - 1 <= firstVisible_ ? rows() - 1 : firstVisible_;
        drawPage();
        updateThumb();
    }

    void shift(int step) {
        // Redraws the page but not the thumb, which depends only on the vertical position.
        offset_ += step;
        drawPage();
    }

    TopicExit readKeys() {
        for (;;) {
            Key key = host_.ReadKey();
            if (key == keys::Esc || key == keys::Enter) return TopicExit::Closed;
            // Keys without an extended code, letters included, do nothing here.
            if (!key.extended()) continue;
            switch (key.scan) {
                case keys::CtrlF1.scan:
                    if (!engine_.indexMode) return TopicExit::IndexWanted;
                    break;
                case keys::Down.scan:
                    if (canGoDown()) down();
                    break;
                case keys::Up.scan:
                    if (firstVisible_ > 0) up();
                    break;
                case keys::PgDn.scan:
                    if (canGoDown()) pageDown();
                    break;
                case keys::PgUp.scan:
                    if (firstVisible_ > 0) pageUp();
                    break;
                case keys::Right.scan:
                    // Stops once the widest line's last character sits in the next-to-last column:
                    // with 51 columns and maxWidth_ 60, offset_ goes no further than 10.
                    if (offset_ + (columns() - 1) < maxWidth_) shift(1);
                    break;
                case keys::Left.scan:
                    if (offset_ > 0) shift(-1);
                    break;
                default: break;
            }
        }
    }

    HelpHost& host_;
    HelpEngineState& engine_;
    const HelpParameters& p_;
    std::vector<uint8_t> text_;
    std::vector<TextLine> lines_;
    int maxWidth_;
    int firstVisible_ = 0;
    int lastVisible_ = -1;
    int offset_ = 0;  // visible characters scrolled out to the left
    int thumb_ = 0;   // text row of the scroll bar's thumb
};

}  // namespace

// The first file handle closes at the end of the if; a missing file, header or topic all end
// quietly with Closed.
TopicExit ViewTopic(HelpHost& host) {
    std::optional<TopicEntry> entry;
    if (auto file = OpenHelpFile(host.helpEngine)) {
        if (auto header = ReadHelpHeader(*file)) entry = FindTopicEntry(*file, *header, host.HelpContext);
    }
    if (!entry) return TopicExit::Closed;
    auto file = OpenHelpFile(host.helpEngine);  // opened again to load the text, closed before the user reads
    if (!file) return TopicExit::Closed;
    std::vector<uint8_t> text = ReadTopicText(*file, *entry);
    file.reset();
    return TopicView(host, std::move(text), *entry).run();
}

}  // namespace velmor
