#pragma once
// The main menu's items by name, and how a stage chooses the item the menu offers next.
#include "stages/run/app.h"

namespace velmor {

// Numbered as the menu shows them, from 1.
enum class MenuItem {
    LoadSession = 1,
    GoalAndCriteria,
    AssetsInput,
    IdeaGeneration,
    ChooseIdeas,
    Evaluation,
    FinalResults,
    SaveSession,
    PrintReport,
    Quit,
};

constexpr int kMainMenuItems = static_cast<int>(MenuItem::Quit);

// After an item the menu offers the one after menuChoice, so a stage that wants another item
// offered stores the item before it.
inline void OfferNext(App& app, MenuItem item) { app.menuChoice = static_cast<int>(item) - 1; }

}  // namespace velmor
