#pragma once
// Keeps a copy of the screen at every wait point of a headless run, so that a test can see what
// the user saw only for a while: a message during its pause, a praise line before the next field.
#include <string>
#include <vector>

#include "support/headless.h"
#include "support/screen_picture.h"

namespace velmor::test {

class ScreenLog {
public:
    template <class Host>
    explicit ScreenLog(Headless<Host>& h) {
        h.app.machine.setWaitHook([this, &h] { pages.push_back(h.page()); });
    }

    // The last screen seen with `text` at (row, column), or nullptr.
    const TextPage* lastShowing(int row, int column, const std::string& text) const {
        for (auto page = pages.rbegin(); page != pages.rend(); ++page)
            if (page->text(row, column, static_cast<int>(text.size())) == text) return &*page;
        return nullptr;
    }
    bool showed(int row, int column, const std::string& text) const {
        return lastShowing(row, column, text) != nullptr;
    }
    // The picture of `region` on every screen seen, in order.
    std::vector<std::string> pictures(ScreenRegion region, const AttributeLegend& legend) const {
        std::vector<std::string> out;
        for (const TextPage& page : pages) out.push_back(ScreenPicture(page, region, legend));
        return out;
    }

    std::vector<TextPage> pages;
};

}  // namespace velmor::test
