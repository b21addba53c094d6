// Main-menu item 7: the ideas of the last evaluation, best first, over the second picture.
#include "stages/shared/screen_image.h"
#include "stages/shared/stage_screen.h"
#include "stages/stages.h"
#include "ui/list_viewer.h"
#include "ui/screen.h"

namespace velmor {
namespace {

// The picture leaves this rectangle free for the list, black on light grey.
constexpr ListViewerOptions kRankedList{.width = 54,
                                        .topRow = 11,
                                        .bottomRow = 13,
                                        .leftColumn = 14,
                                        .foreground = Colour::Black,
                                        .background = Colour::LightGrey};

}  // namespace

void FinalResults(App& app) {
    const Session& s = app.session;
    app.setHelpTopic(HelpTopic::FinalResults);
    app.SetColor(kStageForeground, kStageBackground);
    app.ClearScreen();
    ShowScreenImage(app, "VELMOR2.SCR");
    ListViewer(app, s.rankedIdeas, s.rankedCount, kRankedList);
    WipeToBlue(app);
}

}  // namespace velmor
