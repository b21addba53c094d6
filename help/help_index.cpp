#include "help/help_index.h"

#include <algorithm>
#include <optional>

#include "help/help_draw.h"
#include "help/help_engine.h"
#include "platform/cp437.h"
#include "ui/screen.h"

namespace velmor {
namespace {

// The index window's fixed layout.
constexpr int kTop = 5, kLeft = 27, kBottom = 18, kRight = 50;
constexpr int kFrameTop = 6, kFrameBottom = 16, kFrameLeft = 28, kFrameRight = 49;
constexpr int kFirstListRow = 7, kListRows = 9;
constexpr int kLabelColumn = 29, kLabelWidth = 20;
constexpr int kHintRow = 17, kHintColumn = 30;
constexpr std::string_view kHint = "<Esc=Exit>       ";
constexpr int kPageStep = 8;
// The scroll bar in the frame's right edge: a light thumb on a medium track.
constexpr uint8_t kThumb = glyph::LightShade, kTrack = glyph::MediumShade;
constexpr uint8_t kFoldToSmall = 32;

class IndexList {
public:
    IndexList(HelpHost& host, const std::vector<IndexEntry>& entries)
        : host_(host),
          entries_(entries),
          text_(host.helpEngine.textAttribute()),
          highlight_(host.helpEngine.invertedAttribute()) {}

    // The chosen entry, or none for Esc; `selected` is where the list starts and what it ends on.
    std::optional<int> run(int& selected) {
        selected_ = std::clamp(selected, 0, count() - 1);
        drawFrame();
        drawPage();
        updateThumb();
        drawEntry(selected_, highlight_);
        std::optional<int> chosen = readKeys();
        selected = selected_;
        return chosen;
    }

private:
    int count() const { return static_cast<int>(entries_.size()); }
    int shownCount() const { return std::min(kListRows, count()); }
    bool onPage(int entry) const { return entry >= first_ && entry < first_ + shownCount(); }
    int rowOf(int entry) const { return kFirstListRow + entry - first_; }

    void drawFrame() {
        PutHelpText(host_, kHintRow, kHintColumn, kHint, text_);
        DrawBox(host_, Box{kFrameTop, kFrameLeft, kFrameBottom, kFrameRight}, text_, Frame::Single, Shadow::None);
        for (int row = kFirstListRow; row < kFirstListRow + kListRows; ++row)
            PutHelpCell(host_, row, kFrameRight, kTrack, text_);
        thumb_.reset();
    }

    void drawEntry(int entry, uint8_t attribute) {
        std::string_view label = entries_[static_cast<size_t>(entry)].label;
        PutHelpText(host_, rowOf(entry), kLabelColumn, label.substr(0, kLabelWidth), attribute);
    }

    // The page that shows the selected entry: from the top while it is among the first nine,
    // ending with the last entry near the end, else with the selected entry in the middle.
    void drawPage() {
        const int s = selected_, n = count();
        if (s < kListRows) first_ = 0;
        else if (s + kListRows > n - 1) first_ = n - kListRows;
        else first_ = s - kListRows / 2;
        for (int entry = first_; entry < first_ + shownCount(); ++entry) drawEntry(entry, text_);
        drawEntry(selected_, highlight_);
    }

    void updateThumb() {
        int p = std::min(kListRows - 1, selected_ * 10 / (count() + 2));
        if (thumb_) PutHelpCell(host_, kFirstListRow + *thumb_, kFrameRight, kTrack, text_);
        PutHelpCell(host_, kFirstListRow + p, kFrameRight, kThumb, text_);
        thumb_ = p;
    }

    void scrollList(int lines) {
        ScrollArea(host_,
                   Box{kFirstListRow, kLabelColumn, kFirstListRow + kListRows - 1, kLabelColumn + kLabelWidth - 1},
                   lines, text_);
    }

    void down() {
        if (selected_ == count() - 1) return;
        drawEntry(selected_, text_);
        if (!onPage(selected_ + 1)) {
            scrollList(1);
            ++first_;
        }
        ++selected_;
    }

    void up() {
        if (selected_ == 0) return;
        drawEntry(selected_, text_);
        if (!onPage(selected_ - 1)) {
            scrollList(-1);
            --first_;
        }
        --selected_;
    }

    void jump(int entry) {
        selected_ = entry;
        drawPage();
    }

    // The next entry after the selected one, wrapping round, whose label starts with the
    // key's letter in either case.
    void search(uint8_t key) {
        auto fold = [](uint8_t c) { return static_cast<uint8_t>(c | kFoldToSmall); };
        for (int step = 1; step < count(); ++step) {
            int entry = (selected_ + step) % count();
            const std::string& label = entries_[static_cast<size_t>(entry)].label;
            if (!label.empty() && fold(static_cast<uint8_t>(label[0])) == fold(key)) return jump(entry);
        }
    }

    std::optional<int> readKeys() {
        for (;;) {
            Key key = host_.ReadKey();
            if (key == keys::Esc) return std::nullopt;
            if (key == keys::Enter) {
                drawEntry(selected_, text_);
                return selected_;
            }
            handle(key);
            updateThumb();
            drawEntry(selected_, highlight_);
        }
    }

    void handle(Key key) {
        if (key.extended()) {
            switch (key.scan) {
                case keys::Down.scan: return down();
                case keys::Up.scan: return up();
                case keys::PgDn.scan: return jump(std::min(selected_ + kPageStep, count() - 1));
                case keys::PgUp.scan: return jump(selected_ - kPageStep > 0 ? selected_ - kPageStep : 0);
                case keys::Home.scan: return jump(0);
                case keys::End.scan: return jump(count() - 1);
                default: break;
            }
        }
        search(key.ch);
    }

    HelpHost& host_;
    const std::vector<IndexEntry>& entries_;
    uint8_t text_;       // T
    uint8_t highlight_;  // H
    int selected_ = 0;
    int first_ = 0;  // the entry on the list's first row
    std::optional<int> thumb_;
};

// One pass: the list from a freshly read file. The topic of the chosen entry, or 0 when the
// user left with Esc (or the file can no longer be read).
uint16_t PickTopic(HelpHost& host, int& selected) {
    auto file = OpenHelpFile(host.helpEngine);
    if (!file) return 0;
    auto header = ReadHelpHeader(*file);
    if (!header || header->indexCount == 0) return 0;
    std::vector<IndexEntry> entries = ReadIndexEntries(*file, *header);
    file.reset();
    if (entries.empty()) return 0;
    const HelpParameters& p = host.helpEngine.parameters;
    int handle = 0;
    WindowOpen(host, host.helpEngine.windows, handle, Box{kTop, kLeft, kBottom, kRight}, p.HelpTextFg, p.HelpTextBg);
    std::optional<int> chosen = IndexList(host, entries).run(selected);
    WindowClose(host, host.helpEngine.windows, handle);
    return chosen ? entries[static_cast<size_t>(*chosen)].topic : 0;
}

// While the index runs: indexMode set and the screen's HelpContext set aside, both put back
// however the index ends.
class IndexScope {
public:
    explicit IndexScope(HelpHost& host) : host_(host), remembered_(host.HelpContext) {
        host_.helpEngine.indexMode = true;
    }
    ~IndexScope() {
        host_.helpEngine.indexMode = false;
        host_.HelpContext = remembered_;
    }
    IndexScope(const IndexScope&) = delete;
    IndexScope& operator=(const IndexScope&) = delete;

private:
    HelpHost& host_;
    uint16_t remembered_;
};

}  // namespace

void ViewIndex(HelpHost& host) {
    IndexScope scope(host);
    int selected = 0;
    while (uint16_t topic = PickTopic(host, selected)) {
        host.HelpContext = topic;
        ShowTopic(host);
    }
}

}  // namespace velmor
