/*
 * Fills App's MessageLines, shows them in the warning box, then optionally steers the main menu's
 * next item.
 */
#include "stages/shared/warn.h"

#include "feedback/warning_box.h"

namespace velmor {

void Warn(App& app, const WarningLines& lines, std::optional<MenuItem> offer) {
    app.setMessage(lines);
    WarningBox(app, app.MessageLines);
    if (offer) OfferNext(app, *offer);
}

}  // namespace velmor
