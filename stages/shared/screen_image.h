#pragma once
// Showing the full-screen pictures (VELMOR1.SCR, VELMOR2.SCR); their files are
// platform/files/screen_image_file.h's.
#include <string>

#include "platform/files/screen_image_file.h"
#include "stages/run/app.h"

namespace velmor {

// Loads the picture and reveals it from the centre outward. A missing, unreadable, short or too
// long file, or one that is not a plain file, is told in the warning box and the program goes on
// without it; returns whether it was shown.
bool ShowScreenImage(App& app, const std::string& fileName);

}  // namespace velmor
