#pragma once
// The window and everything in it that speaks SDL (window_backend.h keeps SDL out of the layers
// above). The machine in a window of its own: the text page drawn as the PC's VGA showed it
// (its font, palette, blinking and cursor), scaled by whole steps and centred on black, the
// keys of SDL's key and text events turned into PC keys. It presents only at wait points and
// only the cells that changed, and sleeps in SDL's event queue (or, on a driver that takes no
// input from outside, on its signal pipe) until an event, a blink or the next deadline.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/key.h"
#include "platform/window/display_loss.h"
#include "platform/window/page_pixels.h"
#include "platform/window/sdl_video_library.h"
#include "platform/window/signal_events.h"
#include "platform/window/vga_font.h"
#include "platform/window/window_options.h"

namespace velmor {

class Machine;

class WindowSession {
public:
    // Opens the window; throws WindowUnavailable.
    explicit WindowSession(const WindowOptions& options);
    ~WindowSession();
    WindowSession(const WindowSession&) = delete;
    WindowSession& operator=(const WindowSession&) = delete;

    int64_t nowMicros() const;
    void pump(Machine& machine);
    // Throws StopRequested when the display goes away (as SIGHUP) or a stop signal arrives;
    // the window's close button is the machine's close request.
    void wait(Machine& machine, std::optional<int64_t> deadlineMicros);

    std::chrono::steady_clock::time_point clockOrigin() const { return start_; }
    // What keeps the work when the display goes away under the window (see display_loss.h).
    void onDisplayLost(std::function<void()> action);
    // Closes the window now (the destructor does it too).
    void release();

    // For tests and the benchmark: the page as drawn, the events' source, and what was sent
    // to the screen.
    const PagePixels& pagePixels() const { return pixels_; }
    SdlVideoLibrary& sdl() { return *sdl_; }
    int64_t uploadedBytes() const { return uploadedBytes_; }
    int64_t presents() const { return presents_; }
    bool fullScreen() const;
    SDL_Window* window() { return window_; }

private:
    void openWindow(int scale);
    // Hands the machine the keys and close requests of every waiting event; returns how many
    // it gave.
    int takeEvents(Machine& machine);
    int handleEvent(Machine& machine, const SDL_Event& event);
    int handleKeyDown(Machine& machine, const SDL_KeyboardEvent& event);
    void present(Machine& machine);
    void toggleFullScreen();
    void throwIfStopped();
    void takeScreenshot();
    std::optional<int64_t> nextBlinkMicros(const Machine& machine) const;
    BlinkPhases phasesNow();

    const std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    std::unique_ptr<SdlVideoLibrary> sdl_;
    VgaFont font_;
    PagePixels pixels_{font_};
    std::optional<SignalEvents> signals_;
    std::optional<DisplayLoss> displayLoss_;
    bool videoStarted_ = false;
    bool outsideInput_ = true;  // events come from the display, not only from this process
    SDL_Window* window_ = nullptr;
    SDL_Surface* page_ = nullptr;  // the page's pixels as SDL sees them
    std::string screenshotFile_;
    bool pictureChanged_ = true;  // since the last screenshot
    bool needsRender_ = true;     // the window lost its picture (exposed, resized)
    bool textFromKey_ = false;    // the last event gave a key with Ctrl or Alt: its text is not typed
    int64_t uploadedBytes_ = 0;
    int64_t presents_ = 0;
};

}  // namespace velmor
