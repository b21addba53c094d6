#pragma once
// Listens to Miss Take: at every wait point while her box is up, notes the lines she has spoken,
// so that a test can tell which warning appeared after the box has closed again.
#include <functional>
#include <string>
#include <vector>

#include "support/headless.h"

namespace velmor::test {

class WarningSpy {
public:
    // `alsoAtEachWait` runs first at every wait point, for a test that acts there too.
    template <class Host>
    explicit WarningSpy(Headless<Host>& h, std::function<void()> alsoAtEachWait = {}) {
        h.app.machine.setWaitHook([this, &h, alsoAtEachWait] {
            if (alsoAtEachWait) alsoAtEachWait();
            listen(h.page());
        });
    }

    // Every line spoken, in order, each once.
    const std::vector<std::string>& lines() const { return lines_; }
    bool spoke(const std::string& line) const {
        for (const auto& spoken : lines_)
            if (spoken == line) return true;
        return false;
    }
    int boxes() const { return boxes_; }

private:
    void listen(const TextPage& page) {
        bool up = page.text(9, 33, 15) == "Miss Take says:";
        if (up && !up_) {
            ++boxes_;
            shown_.assign(5, "");
        }
        up_ = up;
        if (!up) return;
        for (size_t n = 0; n < 5; ++n) {
            std::string line = page.text(11 + static_cast<int>(n), 33, 35);
            line.erase(line.find_last_not_of(' ') + 1);
            if (line.empty() || shown_[n] == line) continue;
            shown_[n] = line;
            lines_.push_back(line);
        }
    }

    std::vector<std::string> lines_;
    std::vector<std::string> shown_;
    bool up_ = false;
    int boxes_ = 0;
};

}  // namespace velmor::test
