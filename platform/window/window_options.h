#pragma once
// How the window is opened, and what is thrown when it cannot be.
#include <stdexcept>
#include <string>

namespace velmor {

// No window can be opened; the message says why.
struct WindowUnavailable : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct WindowOptions {
    std::string fontPath;        // VGA437.FNT
    int scale = 0;               // pixels per VGA pixel; 0: the largest that fits the desktop
    std::string screenshotFile;  // a PNG written whenever the program waits for a key; empty: none
};

}  // namespace velmor
