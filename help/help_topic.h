#pragma once
// The help topics the screens name when they set HelpContext: the numbers of the help file's
// topics.
#include <cstdint>

namespace velmor {

enum class HelpTopic : uint16_t {
    FinalResults = 0,  // also the value before any screen sets one
    MainMenu = 1,
    SubMenu = 2,  // the goal and assets menus
    Goal = 3,
    Criteria = 5,
    TangibleAssets = 6,
    IntangibleAssets = 7,
    IdeaGeneration = 9,
    ChoosingIdeas = 10,
    Evaluation = 11,
    ReportMenu = 12,
    Opening = 14,  // the opening picture, which invites F1
};

}  // namespace velmor
