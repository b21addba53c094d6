#pragma once
// The run from start to end: start-up, then the main menu until the user quits.
#include <string>

#include "stages/run/app.h"

namespace velmor {

// Start-up and the main loop; returns only when the user has confirmed quitting.
void RunVelmor(App& app);
// The box that shows the user's name (or another text) centred on the given row.
void ShowNameBox(App& app, const std::string& text, int row);

}  // namespace velmor
