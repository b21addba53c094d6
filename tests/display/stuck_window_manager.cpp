// A window manager that never shows a window: it takes the root window's substructure
// redirection, so that every window's request to be mapped comes to it, and answers none, as a
// window manager that has hung would. It says "ready" once it holds the display, and "map
// request" for each request that comes.
#include <X11/Xlib.h>

#include <cstdio>

namespace {

bool refused = false;

int OnError(Display*, XErrorEvent*) {
    refused = true;  // another window manager holds the display
    return 0;
}

}  // namespace

int main() {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return 1;
    XSetErrorHandler(OnError);
    XSelectInput(display, DefaultRootWindow(display), SubstructureRedirectMask);
    XSync(display, False);
    if (refused) return 1;
    std::printf("ready\n");
    std::fflush(stdout);
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == MapRequest) {
            std::printf("map request\n");
            std::fflush(stdout);
        }
    }
}
