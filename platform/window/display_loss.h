#pragma once
// When the connection to the X server breaks under the window (a crashed server, a closed
// remote session), Xlib calls its I/O error handler and then ends the program: SDL never sees
// it, and the work would be lost. Velmor's own handler, set through the X11 library SDL loaded,
// says so and runs the action given, which keeps the work and ends the run as a hang-up does;
// with none (the window still opening), the run ends as a hang-up. It never returns to Xlib.
#include <functional>

namespace velmor {

class DisplayLoss {
public:
    // Takes Xlib's I/O error handler when SDL's video driver is X11; does nothing otherwise.
    explicit DisplayLoss(const char* videoDriver);
    // The previous handler returns.
    ~DisplayLoss();
    DisplayLoss(const DisplayLoss&) = delete;
    DisplayLoss& operator=(const DisplayLoss&) = delete;

    // What keeps the work when the display goes; it must not return.
    void onLoss(std::function<void()> action);

private:
    bool installed_ = false;
};

}  // namespace velmor
