#pragma once
// The main menu's ten items, one stage each. Each runs to its end on the App and returns to the
// main loop.
#include <optional>
#include <string_view>

#include "stages/run/app.h"
#include "stages/shared/warn.h"

namespace velmor {

void LoadSession(App& app);      // item 1
void GoalAndCriteria(App& app);  // item 2
void AssetsInput(App& app);      // item 3
void IdeaGeneration(App& app);   // item 4
void IdeaSelection(App& app);    // item 5
void Evaluation(App& app);       // item 6
void FinalResults(App& app);     // item 7
void SaveSession(App& app);      // item 8
void PrintReport(App& app);      // item 9
// Item 10: returns true when the user confirmed and the program is to end.
bool QuitProgram(App& app);

// The warning that refuses a session file of these bytes when it is loaded; none when it loads.
std::optional<WarningLines> SessionFileRefusal(std::string_view bytes);

// The window's close button, pressed wherever the user is: the questions of "Quit Velmor",
// over the screen as it stands. When the user confirms, the screen is left as quitting leaves
// it and QuitConfirmed is thrown, which RunVelmor takes as the end of the run; otherwise the
// screen beneath goes on as it was.
void AnswerCloseRequest(App& app);
struct QuitConfirmed {};

}  // namespace velmor
