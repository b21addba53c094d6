// Quitting: one question for a saved session, a warning first for an unsaved one.
#include "app/app_main.h"
#include "feedback/player.h"
#include "stages/menu_item.h"
#include "ui/choose_box.h"
#include "ui/screen.h"

namespace velmor {
namespace {

enum Answer { kEsc = 0, kYes = 1, kNo = 2 };

// Leaves nothing of Velmor on the screen: blank light grey on black, cursor at the start of row 24.
bool EndRun(App& app) {
    app.SetColor(Colour::LightGrey, Colour::Black, Colour::Black);
    WipeScreen(app);
    app.SetColor(Colour::LightGrey, Colour::Black);
    app.MoveCursor(24, 1);
    return true;
}

int AskUnsavedQuit(App& app) {
    SoundEffect(app);
    return ChooseBox(app, {.top = 11,
                           .left = 39,
                           .line1 = "Session not saved!",
                           .line2 = "Do you still want to quit? ",
                           .button1 = "YES",
                           .button2 = "No"});
}

int AskQuit(App& app) {
    return ChooseBox(app, {.top = 11,
                           .left = 39,
                           .line1 = "Do you really want",
                           .line2 = "to quit now?",
                           .button1 = "YES",
                           .button2 = "No"});
}

}  // namespace

bool QuitProgram(App& app) {
    if (!app.session.sessionSaved) {
        switch (AskUnsavedQuit(app)) {
            case kYes: return EndRun(app);
            case kNo: OfferNext(app, MenuItem::SaveSession); return false;
            default: break;  // Esc: the ordinary question decides
        }
    }
    if (AskQuit(app) == kNo) {
        OfferNext(app, MenuItem::LoadSession);
        return false;
    }
    return EndRun(app);  // YES, and Esc too
}

}  // namespace velmor
