// Main-menu item 7: the ideas of the last evaluation, best first, over the second picture.
#include "stages/screen_image.h"
#include "stages/stages.h"
#include "stages/stage_screen.h"
#include "ui/list_viewer.h"
#include "ui/screen.h"

namespace velmor {
namespace {

// The picture leaves this rectangle free for the list.
constexpr int kListTop = 11;
constexpr int kListBottom = 13;
constexpr int kListLeft = 14;
constexpr int kListWidth = 54;

}  // namespace

void FinalResults(App& app) {
    const Session& s = app.session;
    app.setHelpTopic(HelpTopic::FinalResults);
    app.SetColor(kStageForeground, kStageBackground);
    app.ClearScreen();
    ShowScreenImage(app, "VELMOR2.SCR");
    ListViewer(app, s.rankedIdeas, s.rankedCount, kListWidth, kListTop, kListBottom, kListLeft, Colour::Black, Colour::LightGrey);
    WipeToBlue(app);
}

}  // namespace velmor
