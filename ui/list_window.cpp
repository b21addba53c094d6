#include "ui/list_window.h"

#include <algorithm>
#include <array>

#include "platform/cp437.h"
#include "ui/list_viewer.h"

namespace velmor {
namespace {

struct ListWindowLayout {
    int top, left, bottom, right;  // the window
    const char* title;
    int titleColumn, lineWidth;  // the title, both rule lines and the key line
    int viewerLeft, viewerWidth;
};

// Rows of the window that do not change with the list.
constexpr int kTitleRow = 3;
constexpr int kUpperRuleRow = 4;
constexpr int kViewerTop = 5;
constexpr int kViewerBottom = 19;
constexpr int kLowerRuleRow = 20;
constexpr int kKeyLineRow = 21;

// The window and its list in black on light grey; the title and the key line inverted.
constexpr Colour kWindowForeground = Colour::Black;
constexpr Colour kWindowBackground = Colour::LightGrey;
constexpr uint8_t kWindowAttribute = Attribute(kWindowForeground, kWindowBackground);
constexpr uint8_t kHeadingAttribute = Attribute(kWindowBackground, kWindowForeground);

constexpr std::array<ListWindowLayout, 3> kLayouts{{
    {2, 18, 22, 62, "     LIST OF TANGIBLES ALREADY ENTERED:    ", 19, 43, 20, 41},
    {2, 18, 22, 62, "    LIST OF INTANGIBLES ALREADY ENTERED:   ", 19, 43, 20, 41},
    {2, 16, 22, 71, "            LIST OF IDEAS ALREADY ENTERED:            ", 17, 54, 18, 52},
}};

// "↓↑ End Home PgDown PgUp= scroll; Esc= exit" centred in the line; an odd blank goes right.
std::string KeyLine(int width) {
    std::string words = Glyphs({glyph::ArrowDown, glyph::ArrowUp}) + " End Home PgDown PgUp= scroll; Esc= exit";
    std::string line(std::max(width - static_cast<int>(words.size()), 0) / 2, ' ');
    line += words;
    line.resize(std::max(static_cast<size_t>(width), line.size()), ' ');
    return line;
}

const ListWindowLayout& LayoutOf(ListKind kind) { return kLayouts[static_cast<size_t>(kind)]; }

}  // namespace

void ListWindow(Console& con, SaveBuffer& saveBuffer, ListKind kind, std::span<const std::string> items, int count) {
    const ListWindowLayout& w = LayoutOf(kind);
    OpenWindow(con, Box{w.top, w.left, w.bottom, w.right}, kWindowAttribute, Frame::Double, Shadow::Cast, saveBuffer);
    VideoPrint(con, w.title, kTitleRow, w.titleColumn, kHeadingAttribute);
    VideoPrint(con, Glyphs(w.lineWidth, glyph::Horizontal), kUpperRuleRow, w.titleColumn, kWindowAttribute);
    VideoPrint(con, Glyphs(w.lineWidth, glyph::Horizontal), kLowerRuleRow, w.titleColumn, kWindowAttribute);
    VideoPrint(con, KeyLine(w.lineWidth), kKeyLineRow, w.titleColumn, kHeadingAttribute);
    ListViewer(con, items, count,
               {.width = w.viewerWidth,
                .topRow = kViewerTop,
                .bottomRow = kViewerBottom,
                .leftColumn = w.viewerLeft,
                .foreground = kWindowForeground,
                .background = kWindowBackground});
    CloseWindow(con, saveBuffer);
}

}  // namespace velmor
