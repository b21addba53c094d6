/*
 * Connects the machine to the page. Keys are drained from the page into the machine, and the text
 * page is drawn through PagePixels. Only the changed cells are copied into a page-sized RGBA
 * buffer and sent as one rectangle. Time is the browser clock measured from the moment the backend
 * was made. wait brings the folder and the kept work up to date, draws, then sleeps on the page
 * until a key, the next blink or the deadline.
 */
#include "platform/web/browser/web_backend.h"

#include <algorithm>

#include "platform/machine.h"
#include "platform/wait_timeout.h"
#include "platform/web/browser/page.h"
#include "platform/web/page_text.h"

namespace velmor {
namespace {

constexpr int kRgbaBytes = 4;
constexpr int kNoKey = -1;

// The page packs a key as ch | scan << 8: the low byte becomes the character and the next byte the
// scan code.
Key KeyOfPageCode(int code) { return Key{static_cast<uint8_t>(code & 0xFF), static_cast<uint8_t>(code >> 8)}; }

// The page's pixels (0xAARRGGBB) of a span of cells into `rgba`, as the canvas takes them.
void CopySpan(const PagePixels& pixels, const CellSpan& span, std::vector<uint8_t>& rgba) {
    // Rows and columns are 1-based, so a span of columns 3 to 5 covers x from 2 * kCellWidth up to
    // 5 * kCellWidth.
    int left = (span.firstColumn - 1) * kCellWidth, right = span.lastColumn * kCellWidth;
    int top = (span.row - 1) * kCellHeight;
    for (int y = top; y < top + kCellHeight; ++y) {
        for (int x = left; x < right; ++x) {
            uint32_t pixel = pixels.pixel(x, y);
            // rgba_ is laid out as the whole page, so the rectangle sent later is given in page
            // coordinates.
            uint8_t* out = rgba.data() + (static_cast<size_t>(y) * kPageWidth + x) * kRgbaBytes;
            out[0] = static_cast<uint8_t>(pixel >> 16);
            out[1] = static_cast<uint8_t>(pixel >> 8);
            out[2] = static_cast<uint8_t>(pixel);
            // 0xAARRGGBB is reordered into the R, G, B, A byte order the canvas takes.
            out[3] = static_cast<uint8_t>(pixel >> 24);
        }
    }
}

}  // namespace

WebBackend::WebBackend(const VgaFont& font)
    : originMillis_(page::NowMillis()), font_(font), rgba_(static_cast<size_t>(kPageWidth) * kPageHeight * kRgbaBytes) {
    page::SetClockOrigin(originMillis_);
}

// Microseconds since construction, the same origin handed to the page for sound.
int64_t WebBackend::nowMicros() { return static_cast<int64_t>((page::NowMillis() - originMillis_) * 1000.0); }

void WebBackend::pump(Machine& machine) { takeKeys(machine); }

int WebBackend::takeKeys(Machine& machine) {
    int taken = 0;
    for (int code = page::TakeKey(); code != kNoKey; code = page::TakeKey()) {
        machine.keyArrived(KeyOfPageCode(code));
        ++taken;
    }
    return taken;
}

void WebBackend::wait(Machine& machine, std::optional<int64_t> deadlineMicros) {
    // The folder and the kept work are brought up to date before the sleep, so a page left while
    // sleeping finds both current.
    if (page::FolderChanged()) page::PersistFolder();
    keepWork();
    present(machine);
    for (;;) {
        // Keys that arrived during the last sleep end the wait, so the machine handles them before
        // anything else.
        if (takeKeys(machine) > 0) return;
        int64_t now = nowMicros();
        if (deadlineMicros && now >= *deadlineMicros) return;
        std::optional<int64_t> wake = deadlineMicros;
        // With no deadline and no pending blink, wake stays empty and WaitTimeoutMillis gives -1,
        // so the page waits for a key only.
        if (auto blink = NextBlinkMicros(machine.page, machine.cursor, now))
            wake = wake ? std::min(*wake, *blink) : *blink;
        page::WaitForKey(WaitTimeoutMillis(wake, now));
        present(machine);  // a new blink phase
    }
}

void WebBackend::keepWork() {
    std::optional<std::string> work = unsavedWork_ ? unsavedWork_() : std::nullopt;
    // Only a change is sent, so an unchanged session is not copied to the page again at every
    // wait.
    if (work == keptWork_) return;
    keptWork_ = std::move(work);
    page::KeepWork(keptWork_);
}

// Draws the cells whose look changed, as one rectangle around them, and the screen's text
// where it changed.
void WebBackend::present(Machine& machine) {
    auto spans = pixels_.update(machine.page, machine.cursor, BlinkPhasesAt(nowMicros()));
    if (!spans.empty()) {
        // The bounds start inverted so that the first span sets them. For example, spans on row 2
        // columns 5 to 7 and on row 4 columns 1 to 3 give rows 2 to 4 and columns 1 to 7.
        int top = kRows, bottom = 1, left = kColumns, right = 1;
        for (const CellSpan& span : spans) {
            CopySpan(pixels_, span, rgba_);
            top = std::min(top, span.row);
            bottom = std::max(bottom, span.row);
            left = std::min(left, span.firstColumn);
            right = std::max(right, span.lastColumn);
        }
        page::DrawPixels(rgba_.data(), (left - 1) * kCellWidth, (top - 1) * kCellHeight,
                         (right - left + 1) * kCellWidth, (bottom - top + 1) * kCellHeight);
    }
    // Compared with the last text shown, so the page only hears of text that changed.
    std::string text = ScreenText(machine.page);
    if (text == shownText_) return;
    shownText_ = std::move(text);
    page::ShowText(shownText_);
}

}  // namespace velmor
