// Main-menu item 5: the user tags, in one tag list over all ideas, those worth evaluating.
#include <array>
#include <string>

#include "stages/shared/stage_screen.h"
#include "stages/shared/warn.h"
#include "stages/stages.h"
#include "ui/screen.h"
#include "ui/scroll_tag.h"

namespace velmor {
namespace {

const WarningLines kNoIdeas{"You cannot pick ideas when there", "are no ideas to be picked!",
                            "Please generate or load ideas", "BEFORE attempting to select", "them!"};

}  // namespace

void IdeaSelection(App& app) {
    Session& s = app.session;
    if (s.ideaCount == 0) {
        Warn(app, kNoIdeas, MenuItem::IdeaGeneration);
        return;
    }

    s.sessionSaved = false;
    WipeToBlue(app);
    DrawStageBorder(app);
    DrawRightMarker(app);

    s.selectionSize = s.ideaCount;
    app.setHelpTopic(HelpTopic::ChoosingIdeas);
    s.tagged.fill(0);
    // The evaluation holds 50 ideas: the list refuses a further tag rather than let the user
    // tag ideas the evaluation would have to drop.
    s.taggedCount = ScrollTag(app,
                              {.title = "SPACEBAR tags/untags idea  F1= Help",
                               .caption = "E or ENTER accepts",
                               .hotPosition = 1,
                               .maxTags = Session::kMaxEvaluated},
                              s.ideas, s.selectionSize, s.tagged);
    // Back to the main menu without clearing: it redraws the whole screen.
}

}  // namespace velmor
