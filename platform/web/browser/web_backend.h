#pragma once
// The machine in a web page: the text page drawn on the page's canvas as the window draws it
// (the same font, palette, blinking and cursor), the screen's rows as text beside it, keys
// from the page. A save's own fsync() already waits until IndexedDB holds the file (Emscripten's
// IDBFS with ASYNCIFY); at every wait point whatever else changed in the folder (a file removed)
// is written through too, and the page's list of files renewed, before the page is drawn
// (only the cells that changed), and the program sleeps on a promise until a key, a blink or
// the next deadline: a page left alone costs what a blank page does.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/window/page_pixels.h"
#include "platform/window/vga_font.h"

namespace velmor {

class WebBackend : public Backend {
public:
    explicit WebBackend(const VgaFont& font);

    int64_t nowMicros() override;
    void pump(Machine& machine) override;
    void wait(Machine& machine, std::optional<int64_t> deadlineMicros) override;

    // Asked at every wait point: the session file of the work not yet saved, which the page
    // keeps should it be left; none when nothing is unsaved.
    void setUnsavedWork(std::function<std::optional<std::string>()> unsavedWork) {
        unsavedWork_ = std::move(unsavedWork);
    }

private:
    int takeKeys(Machine& machine);
    void present(Machine& machine);
    void keepWork();

    double originMillis_;
    VgaFont font_;
    PagePixels pixels_{font_};
    std::vector<uint8_t> rgba_;
    std::string shownText_;
    std::optional<std::string> keptWork_;
    std::function<std::optional<std::string>()> unsavedWork_;
};

}  // namespace velmor
