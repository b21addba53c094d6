#pragma once
// Start-up, the main loop and the main menu's own actions.
#include <optional>
#include <string_view>

#include "stages/app.h"
#include "stages/warn.h"

namespace velmor {

// Start-up and the main loop; returns only when the user has confirmed quitting.
void RunVelmor(App& app);
void ShowNameBox(App& app, const std::string& text, int row);

void LoadSession(App& app);  // item 1
// The warning that refuses a session file of these bytes when it is loaded; none when it loads.
std::optional<WarningLines> SessionFileRefusal(std::string_view bytes);
void SaveSession(App& app);  // item 8
// Item 10: returns true when the user confirmed and the program is to end.
bool QuitProgram(App& app);

// The window's close button, pressed wherever the user is: the questions of "Quit Velmor",
// over the screen as it stands. When the user confirms, the screen is left as quitting leaves
// it and QuitConfirmed is thrown, which RunVelmor takes as the end of the run; otherwise the
// screen beneath goes on as it was.
void AnswerCloseRequest(App& app);
struct QuitConfirmed {};

}  // namespace velmor
