#include "platform/window/display_loss.h"

#include <X11/Xlib.h>
#include <signal.h>
#include <unistd.h>

#include <stdexcept>
#include <string_view>

#include "platform/dynamic_library.h"
#include "platform/process_signals.h"

namespace velmor {
namespace {

// The X11 library SDL's X11 driver uses, already loaded by SDL: the very one whose handler counts.
constexpr const char* kX11Soname = "libX11.so.6";
constexpr std::string_view kX11Driver = "x11";

struct X11Library {
    decltype(&XSetIOErrorHandler) SetIOErrorHandler = nullptr;
};
constexpr std::tuple kX11Functions{Named("XSetIOErrorHandler", &X11Library::SetIOErrorHandler)};

// Xlib's handler is a plain function: the action it runs lives here. One DisplayLoss at a time.
std::function<void()> lossAction;
XIOErrorHandler (*setHandler)(XIOErrorHandler) = nullptr;
XIOErrorHandler previousHandler = nullptr;

int OnDisplayLost(Display*) {
    constexpr std::string_view kSaid = "velmor: the display has gone away\n";
    [[maybe_unused]] ssize_t written = write(STDERR_FILENO, kSaid.data(), kSaid.size());
    if (lossAction) lossAction();
    EndAsSignalled(SIGHUP);
}

}  // namespace

DisplayLoss::DisplayLoss(const char* videoDriver) {
    if (videoDriver == nullptr || videoDriver != kX11Driver) return;
    auto x11 = LoadFunctions(kX11Soname, Loading::AlreadyLoadedOnly, kX11Functions);
    if (!x11) return;
    setHandler = x11->SetIOErrorHandler;
    previousHandler = setHandler(OnDisplayLost);
    installed_ = true;
}

DisplayLoss::~DisplayLoss() {
    if (installed_) setHandler(previousHandler);
    lossAction = nullptr;
}

void DisplayLoss::onLoss(std::function<void()> action) { lossAction = std::move(action); }

}  // namespace velmor
