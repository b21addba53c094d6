#include "platform/window/window_session.h"

#include <poll.h>
#include <signal.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <string_view>
#include <vector>

#include "platform/machine.h"
#include "platform/stop_request.h"
#include "platform/wait_timeout.h"
#include "platform/window/opening_watch.h"
#include "platform/window/window_keys.h"

namespace velmor {
namespace {

constexpr const char* kTitle = "Velmor";

std::unique_ptr<SdlVideoLibrary> LoadLibrary() {
    auto sdl = SdlVideoLibrary::Load();
    if (!sdl) throw WindowUnavailable("SDL2 cannot be loaded");
    return sdl;
}

VgaFont ReadFont(const std::string& path) {
    auto font = VgaFont::Read(path);
    if (!font) throw WindowUnavailable("the font file VGA437.FNT cannot be read");
    return *font;
}

bool HasDisplay() {
    auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value != nullptr && *value != '\0';
    };
    return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("SDL_VIDEODRIVER");
}

// Video drivers whose event queue only ever holds what this process posts (the offscreen one of
// the tests and benchmarks): SDL can only wait on them by checking the queue every millisecond.
constexpr std::string_view kDriversWithoutInput[] = {"offscreen", "dummy"};

bool TakesInputFromOutside(const char* driver) {
    if (driver == nullptr) return true;
    for (auto name : kDriversWithoutInput)
        if (name == driver) return false;
    return true;
}

// Video drivers that show a window's own pixels without a graphics library.
constexpr std::string_view kDriversWithFramebuffer[] = {"x11", "offscreen", "dummy"};

bool HasOwnFramebuffer(const char* driver) {
    if (driver == nullptr) return false;
    for (auto name : kDriversWithFramebuffer)
        if (name == driver) return true;
    return false;
}

// Where the page goes in a window of this size: at the largest whole scale that fits, centred
// on black; a window smaller than the page (a tiling desktop's choice) shows it shrunk to fit,
// scale 0.
struct Placement {
    int scale;
    SDL_Rect page;
};

Placement PlacementIn(int width, int height) {
    int scale = std::min(width / kPageWidth, height / kPageHeight);
    SDL_Rect page{0, 0, kPageWidth * scale, kPageHeight * scale};
    if (scale < 1) {
        page.w = std::min(width, height * kPageWidth / kPageHeight);
        page.h = page.w * kPageHeight / kPageWidth;
    }
    page.x = (width - page.w) / 2;
    page.y = (height - page.h) / 2;
    return {scale, page};
}

SDL_Rect RectOfSpan(const CellSpan& span) {
    return {(span.firstColumn - 1) * kCellWidth, (span.row - 1) * kCellHeight,
            (span.lastColumn - span.firstColumn + 1) * kCellWidth, kCellHeight};
}

int64_t BytesOf(const SDL_Rect& rect) { return int64_t{rect.w} * rect.h * static_cast<int64_t>(sizeof(uint32_t)); }

// Window events after which the window must be drawn whole again.
constexpr Uint8 kPictureLosingEvents[] = {SDL_WINDOWEVENT_SHOWN,     SDL_WINDOWEVENT_EXPOSED,
                                          SDL_WINDOWEVENT_RESIZED,   SDL_WINDOWEVENT_SIZE_CHANGED,
                                          SDL_WINDOWEVENT_MAXIMIZED, SDL_WINDOWEVENT_RESTORED};

bool LosesPicture(Uint8 windowEvent) {
    return std::find(std::begin(kPictureLosingEvents), std::end(kPictureLosingEvents), windowEvent) !=
           std::end(kPictureLosingEvents);
}

}  // namespace

WindowSession::WindowSession(const WindowOptions& options)
    : sdl_(LoadLibrary()), font_(ReadFont(options.fontPath)), screenshotFile_(options.screenshotFile) {
    if (!HasDisplay()) throw WindowUnavailable("there is no display (DISPLAY and WAYLAND_DISPLAY are not set)");
    sdl_->SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");         // the stop signals are ours, as in the terminal
    sdl_->SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");  // the close button is a question
    if (sdl_->InitSubSystem(SDL_INIT_VIDEO) != 0) throw WindowUnavailable(sdl_->GetError());
    videoStarted_ = true;
    const char* driver = sdl_->GetCurrentVideoDriver();
    displayLoss_.emplace(driver);
    outsideInput_ = TakesInputFromOutside(driver);
    // Where the display takes the window's pixels as they are, SDL need not draw them through
    // OpenGL, which would cost its libraries' memory. SDL_FRAMEBUFFER_ACCELERATION in the
    // environment still wins.
    if (HasOwnFramebuffer(driver)) sdl_->SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    try {
        signals_.emplace(*sdl_, outsideInput_);
        OpeningWatch watch(*signals_);
        openWindow(options.scale);
    } catch (...) {
        release();
        throw;
    }
}

WindowSession::~WindowSession() { release(); }

void WindowSession::openWindow(int scale) {
    if (scale <= 0) {
        SDL_Rect desktop{0, 0, kPageWidth, kPageHeight};
        sdl_->GetDisplayUsableBounds(0, &desktop);
        scale = std::max(1, std::min(desktop.w / kPageWidth, desktop.h / kPageHeight));
    }
    window_ = sdl_->CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kPageWidth * scale,
                                 kPageHeight * scale, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window_ == nullptr) throw WindowUnavailable(sdl_->GetError());
    sdl_->SetWindowMinimumSize(window_, kPageWidth, kPageHeight);
    if (sdl_->GetWindowSurface(window_) == nullptr) throw WindowUnavailable(sdl_->GetError());
    page_ = sdl_->CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(pixels_.pixels()), kPageWidth, kPageHeight, 32,
                                                 PagePixels::pitchBytes(), SDL_PIXELFORMAT_ARGB8888);
    if (page_ == nullptr) throw WindowUnavailable(sdl_->GetError());
    sdl_->StartTextInput();
}

void WindowSession::release() {
    signals_.reset();
    if (page_) sdl_->FreeSurface(page_);
    if (window_) sdl_->DestroyWindow(window_);
    if (videoStarted_) sdl_->QuitSubSystem(SDL_INIT_VIDEO);
    videoStarted_ = false;
    displayLoss_.reset();  // the display is closed: no more to lose
    page_ = nullptr;
    window_ = nullptr;
}

void WindowSession::onDisplayLost(std::function<void()> action) {
    if (displayLoss_) displayLoss_->onLoss(std::move(action));
}

int64_t WindowSession::nowMicros() const {
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start_).count();
}

void WindowSession::pump(Machine& machine) {
    if (window_ != nullptr) takeEvents(machine);
}

void WindowSession::wait(Machine& machine, std::optional<int64_t> deadlineMicros) {
    throwIfStopped();
    present(machine);
    if (!deadlineMicros && !screenshotFile_.empty() && pictureChanged_) takeScreenshot();
    for (;;) {
        if (takeEvents(machine) > 0) return;
        int64_t now = nowMicros();
        if (deadlineMicros && now >= *deadlineMicros) return;
        std::optional<int64_t> wake = deadlineMicros;
        if (auto blink = nextBlinkMicros(machine)) wake = wake ? std::min(*wake, *blink) : *blink;
        int keys = 0;
        if (outsideInput_) {
            SDL_Event event;
            if (sdl_->WaitEventTimeout(&event, WaitTimeoutMillis(wake, now)) == 1) keys = handleEvent(machine, event);
        } else {
            pollfd signalled{signals_->wakeFd(), POLLIN, 0};
            poll(&signalled, 1, WaitTimeoutMillis(wake, now));  // the queue is checked when the loop goes round
        }
        throwIfStopped();
        present(machine);  // a new blink phase, or a window that lost its picture
        if (keys > 0) return;
    }
}

int WindowSession::takeEvents(Machine& machine) {
    int keys = 0;
    SDL_Event event;
    while (sdl_->PollEvent(&event) == 1) keys += handleEvent(machine, event);
    return keys;
}

int WindowSession::handleEvent(Machine& machine, const SDL_Event& event) {
    bool textOfModifiedKey = textFromKey_;  // SDL sends a key's text right after the key
    textFromKey_ = false;
    switch (event.type) {
        // With the window's close button taken as a request (below), only a display that goes
        // away quits SDL: that is hanging up the line.
        case SDL_QUIT: throw StopRequested(SIGHUP);
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
                machine.requestClose();  // asked as "Quit Velmor" asks, at the next wait point
                return 1;                // ends the wait, as a key would
            }
            if (LosesPicture(event.window.event)) needsRender_ = true;
            return 0;
        case SDL_KEYDOWN: return handleKeyDown(machine, event.key);
        case SDL_TEXTINPUT: {
            if (textOfModifiedKey) return 0;
            auto keys = PcKeysOfText(event.text.text);
            for (Key key : keys) machine.keyArrived(key);
            return static_cast<int>(keys.size());
        }
        default: return 0;
    }
}

int WindowSession::handleKeyDown(Machine& machine, const SDL_KeyboardEvent& event) {
    SDL_Keycode code = event.keysym.sym;
    Uint16 modifiers = event.keysym.mod;
    if ((code == SDLK_RETURN || code == SDLK_KP_ENTER) && (modifiers & KMOD_ALT)) {
        toggleFullScreen();
        return 0;
    }
    auto key = PcKeyOfSdlKey(code, modifiers);
    if (!key) return 0;
    textFromKey_ = (modifiers & (KMOD_CTRL | KMOD_ALT)) != 0;
    machine.keyArrived(*key);
    return 1;
}

bool WindowSession::fullScreen() const {
    return (sdl_->GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void WindowSession::toggleFullScreen() {
    sdl_->SetWindowFullscreen(window_, fullScreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    needsRender_ = true;
}

void WindowSession::throwIfStopped() {
    if (int stop = signals_ ? signals_->stopSignal() : 0) throw StopRequested(stop);
}

BlinkPhases WindowSession::phasesNow() { return BlinkPhasesAt(nowMicros()); }

std::optional<int64_t> WindowSession::nextBlinkMicros(const Machine& machine) const {
    return NextBlinkMicros(machine.page, machine.cursor, nowMicros());
}

// Sends the cells that changed to the window, scaled, and shows just those; after the window
// lost its picture (exposed, resized), the whole page on black.
void WindowSession::present(Machine& machine) {
    auto spans = pixels_.update(machine.page, machine.cursor, phasesNow());
    if (!spans.empty()) pictureChanged_ = true;
    if (spans.empty() && !needsRender_) return;
    SDL_Surface* screen = sdl_->GetWindowSurface(window_);
    if (screen == nullptr) return;  // none while the window cannot be drawn; it will ask again
    Placement placement = PlacementIn(screen->w, screen->h);
    if (needsRender_ || placement.scale < 1) {
        sdl_->FillRect(screen, nullptr, 0);  // black in any RGB format
        SDL_Rect target = placement.page;
        sdl_->BlitScaled(page_, nullptr, screen, &target);
        sdl_->UpdateWindowSurface(window_);
        uploadedBytes_ += BytesOf({0, 0, kPageWidth, kPageHeight});
    } else {
        std::vector<SDL_Rect> shown;
        for (const CellSpan& span : spans) {
            SDL_Rect source = RectOfSpan(span);
            SDL_Rect target{placement.page.x + source.x * placement.scale,
                            placement.page.y + source.y * placement.scale, source.w * placement.scale,
                            source.h * placement.scale};
            shown.push_back(target);
            sdl_->BlitScaled(page_, &source, screen, &target);
            uploadedBytes_ += BytesOf(source);
        }
        sdl_->UpdateWindowSurfaceRects(window_, shown.data(), static_cast<int>(shown.size()));
    }
    needsRender_ = false;
    ++presents_;
}

void WindowSession::takeScreenshot() {
    pictureChanged_ = false;
    auto savePng = sdl_->savePng();
    if (savePng != nullptr && savePng(page_, screenshotFile_.c_str()) == 0) return;
    std::cerr << "velmor: cannot write the screenshot " << screenshotFile_
              << (savePng ? "" : " (SDL2_image is not installed)") << "\n";
    screenshotFile_.clear();  // said once
}

}  // namespace velmor
