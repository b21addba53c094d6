// Quitting: one question for a saved session, a warning first for an unsaved one; asked from
// the main menu and, wherever the user is, when the window's close button is pressed.
#include "feedback/player.h"
#include "stages/shared/menu_item.h"
#include "stages/stages.h"
#include "ui/choose_box.h"
#include "ui/screen.h"

namespace velmor {
namespace {

// The questions' buttons.
constexpr Choice kYes = Choice::Button1;
constexpr Choice kNo = Choice::Button2;

// What the questions decided.
enum class Decision { End, KeepUnsaved, KeepRunning };

// Leaves nothing of Velmor on the screen: blank light grey on black, cursor at the start of row 24.
void EndRun(App& app) {
    app.SetColor(Colour::LightGrey, Colour::Black, Colour::Black);
    WipeScreen(app);
    app.SetColor(Colour::LightGrey, Colour::Black);
    app.MoveCursor(24, 1);
}

Choice AskUnsavedQuit(App& app) {
    SoundEffect(app);
    return ChooseBox(app, {.top = 11,
                           .left = 39,
                           .line1 = "Session not saved!",
                           .line2 = "Do you still want to quit? ",
                           .button1 = "YES",
                           .button2 = "No"});
}

Choice AskQuit(App& app) {
    return ChooseBox(app, {.top = 11,
                           .left = 39,
                           .line1 = "Do you really want",
                           .line2 = "to quit now?",
                           .button1 = "YES",
                           .button2 = "No"});
}

Decision AskTheQuitQuestions(App& app) {
    if (!app.session.sessionSaved) {
        switch (AskUnsavedQuit(app)) {
            case kYes: return Decision::End;
            case kNo: return Decision::KeepUnsaved;
            default: break;  // Esc: the ordinary question decides
        }
    }
    return AskQuit(app) == kNo ? Decision::KeepRunning : Decision::End;  // YES, and Esc too
}

// What the questions change on a screen they interrupt: the console's colours and cursor.
class ConsoleState {
public:
    explicit ConsoleState(App& app) : app_(app), fg_(app.fg), bg_(app.bg), cursor_(app.machine.cursor) {}
    ~ConsoleState() {
        app_.fg = fg_;
        app_.bg = bg_;
        app_.machine.cursor = cursor_;
    }
    ConsoleState(const ConsoleState&) = delete;
    ConsoleState& operator=(const ConsoleState&) = delete;

private:
    App& app_;
    int fg_, bg_;
    Cursor cursor_;
};

}  // namespace

bool QuitProgram(App& app) {
    switch (AskTheQuitQuestions(app)) {
        case Decision::KeepUnsaved: OfferNext(app, MenuItem::SaveSession); return false;
        case Decision::KeepRunning: OfferNext(app, MenuItem::LoadSession); return false;
        case Decision::End: break;
    }
    EndRun(app);
    return true;
}

void AnswerCloseRequest(App& app) {
    {
        ConsoleState kept(app);
        if (AskTheQuitQuestions(app) != Decision::End) return;  // the screen beneath goes on
    }
    EndRun(app);
    throw QuitConfirmed{};
}

}  // namespace velmor
