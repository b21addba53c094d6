// While a box, a menu, a warning or the praise is up nothing is typed: the cursor hides, and
// comes back as it was when it closes.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "feedback/praise.h"
#include "feedback/warning_box.h"
#include "support/headless.h"
#include "ui/choose_box.h"
#include "ui/side_menu.h"

namespace velmor {
namespace {

// Each case opens one prompt in a fresh headless app whose cursor was first placed visible at row
// 5, column 7. The wait hook counts how often the prompt paused and how many of those pauses found
// the cursor shown; any such pause fails the case, and the cursor must be visible again once the
// prompt returns.
TEST(HiddenCursor, HiddenWhileABoxIsUpAndBackAsItWasAfter) {
    // Both arrays carry an empty first entry ahead of the two named items, while itemCount says 2.
    const std::string items[] = {"", "First", "Second"};
    const int hot[] = {0, 1, 1};
    struct Case {
        const char* what;
        const char* keys;
        std::function<void(App&)> show;
    };
    // The keys string is queued before the prompt runs: the choice, OK and menu boxes get a
    // carriage return to answer them, while the warning, the notice and the praise get nothing.
    const Case cases[] = {
        {"the warning box", "",
         [](App& app) {
             TextLines lines{};
             lines[1] = "A warning";
             WarningBox(app, lines);
         }},
        {"the notice", "", [](App& app) { MaximumIdeasNotice(app); }},
        {"the praise", "", [](App& app) { PraiseMilestone(app, "Ann", 10, {.row = 20, .column = 18, .width = 52}); }},
        {"a choice", "\r", [](App& app) { ChooseBox(app, {.line1 = "Overwrite?", .line2 = ""}); }},
        {"an OK box", "\r", [](App& app) { OkBox(app, {.line1 = "Done", .line2 = ""}); }},
        {"a menu", "\r",
         [&](App& app) {
             SideMenuOptions options;
             options.items = items;
             options.itemCount = 2;
             options.hotPositions = hot;
             SideMenu(app, options);
         }},
    };
    for (const auto& c : cases) {
        test::Headless<> h;
        h.app.MoveCursor(5, 7, true);
        int waitsWithCursor = 0, waits = 0;
        // The hook runs on every wait of the machine, so waitsWithCursor grows by one for each
        // pause taken while the cursor is visible.
        h.app.machine.setWaitHook([&] {
            ++waits;
            waitsWithCursor += h.cursor().visible;
        });
        h.type(c.keys);
        ASSERT_TRUE(h.run([&] { c.show(h.app); })) << c.what;
        // Without at least one wait, the zero count checked next would prove nothing.
        EXPECT_GT(waits, 0) << c.what;
        EXPECT_EQ(waitsWithCursor, 0) << c.what << ": the cursor showed while it was up";
        EXPECT_TRUE(h.cursor().visible) << c.what << ": the cursor did not come back";
    }
}

}  // namespace
}  // namespace velmor
