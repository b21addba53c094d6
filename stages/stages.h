#pragma once
// The main menu's stages. Each runs to its end on the App and returns to the main loop.
#include "stages/app.h"

namespace velmor {

void GoalAndCriteria(App& app);  // item 2
void AssetsInput(App& app);      // item 3
void IdeaGeneration(App& app);   // item 4
void IdeaSelection(App& app);    // item 5
void Evaluation(App& app);       // item 6
void FinalResults(App& app);     // item 7
void PrintReport(App& app);      // item 9

}  // namespace velmor
