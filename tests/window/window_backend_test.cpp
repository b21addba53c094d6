// The real window under SDL's offscreen video driver: what it uploads and presents, the keys
// of injected SDL events, closing it, the stop signals, the screenshot, and a whole run driven
// by SDL events from start-up through a goal to the end.
#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <deque>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/run_velmor.h"
#include "platform/headless_backend.h"
#include "platform/machine.h"
#include "platform/stop_request.h"
#include "platform/window/window_backend.h"
#include "platform/window/window_session.h"
#include "stages/run/app.h"
#include "support/temp_dir.h"

namespace velmor {
namespace {

constexpr int64_t kPageBytes = int64_t{kPageWidth} * kPageHeight * 4;
constexpr int64_t kCellBytes = int64_t{kCellWidth} * kCellHeight * 4;

WindowOptions Options(const std::string& screenshot = "") {
    return {std::string(VELMOR_BUILD_DATADIR) + "/VGA437.FNT", 1, screenshot};
}

SDL_Event KeyDown(SDL_Keycode code, Uint16 modifiers = KMOD_NONE) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.keysym.sym = code;
    event.key.keysym.mod = modifiers;
    return event;
}

SDL_Event Text(const char* utf8) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    std::strncpy(event.text.text, utf8, sizeof event.text.text - 1);
    return event;
}

SDL_Event OfType(Uint32 type) {
    SDL_Event event{};
    event.type = type;
    return event;
}

// A machine in a window, its cursor hidden so that nothing blinks.
struct WindowMachine {
    explicit WindowMachine(const WindowOptions& options = Options())
        : machine(std::make_unique<WindowBackend>(options)),
          session(static_cast<WindowBackend&>(machine.backend()).session()) {
        machine.cursor.visible = false;
    }
    void push(SDL_Event event) { session.sdl().PushEvent(&event); }
    // A wait point that ends a moment later.
    void present() { machine.wait(machine.nowMicros() + 1000); }
    std::vector<Key> keys() {
        std::vector<Key> out;
        while (auto key = machine.pollKey()) out.push_back(*key);
        return out;
    }

    Machine machine;
    WindowSession& session;
};

// What the window shows, read back from its surface as 0xAARRGGBB.
std::vector<uint32_t> Shown(WindowSession& session, int& width, int& height) {
    SDL_Surface* shown = SDL_ConvertSurfaceFormat(SDL_GetWindowSurface(session.window()), SDL_PIXELFORMAT_ARGB8888, 0);
    width = shown->w;
    height = shown->h;
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        std::memcpy(&pixels[static_cast<size_t>(y) * width], static_cast<uint8_t*>(shown->pixels) + y * shown->pitch,
                    static_cast<size_t>(width) * 4);
    SDL_FreeSurface(shown);
    return pixels;
}

TEST(Window, UploadsOnlyTheCellsThatChangedAndPresentsOnlyWhenSomethingDid) {
    WindowMachine w;
    w.present();
    EXPECT_EQ(w.session.uploadedBytes() % kPageBytes, 0);  // whole, once more when it is first exposed
    w.present();
    int64_t whole = w.session.uploadedBytes();
    int64_t presents = w.session.presents();
    w.machine.page.ch(12, 40) = 'X';
    w.machine.page.ch(12, 41) = 'Y';
    w.machine.page.ch(20, 1) = 'Z';
    w.present();
    EXPECT_EQ(w.session.uploadedBytes(), whole + 3 * kCellBytes);
    EXPECT_EQ(w.session.presents(), presents + 1);
    w.present();
    EXPECT_EQ(w.session.uploadedBytes(), whole + 3 * kCellBytes);
    EXPECT_EQ(w.session.presents(), presents + 1);
    EXPECT_EQ(w.session.pagePixels().pixel(39 * kCellWidth + 1, 11 * kCellHeight + 5) & 0xFFFFFF, 0xAAAAAAu);
    int width = 0, height = 0;
    std::vector<uint32_t> shown = Shown(w.session, width, height);
    ASSERT_EQ(width, kPageWidth);
    for (int y = 0; y < kPageHeight; ++y)
        for (int x = 0; x < kPageWidth; ++x)
            ASSERT_EQ(shown[static_cast<size_t>(y) * width + x] & 0xFFFFFF,
                      w.session.pagePixels().pixel(x, y) & 0xFFFFFF)
                << x << "," << y;
}

TEST(Window, ThePageIsScaledByWholeStepsCentredOnBlackWhenTheWindowIsResized) {
    WindowOptions options = Options();
    options.scale = 2;
    WindowMachine w(options);
    w.machine.page.ch(1, 1) = 219;  // a full block, light grey on black, in the top-left corner
    w.machine.page.attr(1, 1) = 0x07;
    w.machine.page.attr(25, 80) = 0x10;  // blue paper in the bottom-right corner
    struct Case {
        int width, height, scale, left, top;
    };
    for (const Case& c : {Case{1440, 800, 2, 0, 0}, Case{1600, 1000, 2, 80, 100}, Case{2200, 1300, 3, 20, 50},
                          Case{1000, 500, 1, 140, 50}}) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        SDL_SetWindowSize(w.session.window(), c.width, c.height);
        w.present();
        int width = 0, height = 0;
        std::vector<uint32_t> shown = Shown(w.session, width, height);
        ASSERT_EQ(width, c.width);
        ASSERT_EQ(height, c.height);
        auto at = [&](int x, int y) { return shown[static_cast<size_t>(y) * width + x] & 0xFFFFFF; };
        // Every pixel of the first cell's N x N squares is the light grey of the block.
        for (int y = 0; y < kCellHeight * c.scale; ++y)
            for (int x = 0; x < kCellWidth * c.scale; ++x)
                ASSERT_EQ(at(c.left + x, c.top + y), 0xAAAAAAu) << x << "," << y;
        EXPECT_EQ(at(c.left + kCellWidth * c.scale, c.top), 0u);  // the next cell, black
        EXPECT_EQ(at(c.left + kPageWidth * c.scale - 1, c.top + kPageHeight * c.scale - 1), 0x0000AAu);
        if (c.left > 0) {
            EXPECT_EQ(at(c.left - 1, c.top), 0u);  // the margins are black
        }
        if (c.top > 0) {
            EXPECT_EQ(at(c.left, c.top - 1), 0u);
            EXPECT_EQ(at(c.left + kPageWidth * c.scale - 1, c.top + kPageHeight * c.scale), 0u);
        }
    }
}

TEST(Window, KeyAndTextEventsArriveAsPcKeys) {
    WindowMachine w;
    constexpr SDL_Keycode kEAcute = 0xE9;  // a key of its own on a French keyboard
    for (SDL_Event event :
         {KeyDown(SDLK_F1, KMOD_LCTRL), KeyDown(kEAcute), Text("é"), KeyDown(SDLK_a, KMOD_LALT), Text("a"),
          KeyDown(SDLK_q, KMOD_RALT), Text("@"), KeyDown(SDLK_LSHIFT, KMOD_LSHIFT), Text("B"),
          KeyDown(SDLK_RETURN, KMOD_LALT), KeyDown(SDLK_DOWN), KeyDown(SDLK_F12, KMOD_LSHIFT)})
        w.push(event);
    w.machine.wait(std::nullopt);
    // SDL sends a key's text right after the key: Alt+A's text is not typed; Alt+Enter switches
    // to full screen and is no key. AltGr+Q types what it shows.
    EXPECT_EQ(w.keys(), (std::vector<Key>{keys::CtrlF1, Key{130, 0}, Key{0, 30}, Key{'@', 0}, Key{'B', 0}, keys::Down,
                                          Key{0, 136}}));
    EXPECT_TRUE(w.session.fullScreen());
}

// The close button is the machine's close request, answered at the next wait point (by the
// questions of "Quit Velmor"); only a display that goes away, which quits SDL, is hanging up.
TEST(Window, TheCloseButtonIsARequestAndOnlyADisplayGoneAHangUp) {
    WindowMachine w;
    int asked = 0;
    w.machine.setCloseHook([&] { ++asked; });
    SDL_Event close = OfType(SDL_WINDOWEVENT);
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    w.push(close);
    w.machine.wait(std::nullopt);  // the request ends the wait, as a key would
    EXPECT_EQ(asked, 0);
    w.present();
    EXPECT_EQ(asked, 1);
    w.present();
    EXPECT_EQ(asked, 1) << "asked once";
    EXPECT_EQ(SDL_GetHintBoolean(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, SDL_TRUE), SDL_FALSE)
        << "closing the window must not quit SDL";
    w.push(OfType(SDL_QUIT));
    try {
        w.machine.wait(std::nullopt);
        ADD_FAILURE() << "the run went on";
    } catch (const StopRequested& stop) {
        EXPECT_EQ(stop.signal, SIGHUP);
    }
}

TEST(Window, AStopSignalWakesTheWaitingWindow) {
    WindowMachine w;
    w.present();
    raise(SIGTERM);  // caught: the window's signals are installed
    try {
        w.machine.wait(std::nullopt);
        ADD_FAILURE() << "the run went on";
    } catch (const StopRequested& stop) {
        EXPECT_EQ(stop.signal, SIGTERM);
    }
}

uint32_t BigEndian32(const std::string& bytes, size_t at) {
    uint32_t value = 0;
    for (size_t i = at; i < at + 4; ++i) value = value << 8 | static_cast<uint8_t>(bytes[i]);
    return value;
}

TEST(Window, ScreenshotIsAPngOfThePageWrittenWhenTheProgramWaitsForAKey) {
    test::TempDir dir;
    WindowMachine w(Options("shot.png"));
    w.present();  // a timed wait takes no picture
    EXPECT_FALSE(std::ifstream("shot.png").good());
    w.push(Text("x"));
    w.machine.wait(std::nullopt);
    std::ifstream in("shot.png", std::ios::binary);
    std::string png{std::istreambuf_iterator<char>(in), {}};
    ASSERT_GT(png.size(), 24u);
    EXPECT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n");
    EXPECT_EQ(png.substr(12, 4), "IHDR");
    EXPECT_EQ(BigEndian32(png, 16), static_cast<uint32_t>(kPageWidth));
    EXPECT_EQ(BigEndian32(png, 20), static_cast<uint32_t>(kPageHeight));
}

TEST(Window, AScreenshotThatCannotBeWrittenIsToldOnceAndTheRunGoesOn) {
    test::TempDir dir;
    WindowMachine w(Options("no-such-folder/shot.png"));
    testing::internal::CaptureStderr();
    for (const char* typed : {"x", "y"}) {
        w.machine.page.ch(1, 1) = static_cast<uint8_t>(typed[0]);  // a new picture each time
        w.push(Text(typed));
        w.machine.wait(std::nullopt);
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "velmor: cannot write the screenshot no-such-folder/shot.png\n");
    EXPECT_EQ(w.keys(), (std::vector<Key>{Key{'x', 0}, Key{'y', 0}}));
}

// The window with SDL events put into its queue whenever the program waits for a key; at each
// such wait it checks that the window shows the page as it stands.
class ScriptedWindow : public Backend {
public:
    ScriptedWindow() : window_(Options()) {}
    void atKeyWait(std::vector<SDL_Event> events) { script_.push_back(std::move(events)); }

    int64_t nowMicros() override { return window_.nowMicros(); }
    void pump(Machine& machine) override { window_.pump(machine); }
    void wait(Machine& machine, std::optional<int64_t> deadlineMicros) override {
        if (!deadlineMicros) {
            if (script_.empty()) throw ScriptEnded();
            for (SDL_Event& event : script_.front()) window_.session().sdl().PushEvent(&event);
            script_.pop_front();
        }
        window_.wait(machine, deadlineMicros);
        if (!deadlineMicros) cellsNotShown_ += CellsNotShown(machine);
    }
    WindowSession& session() { return window_.session(); }
    int cellsNotShown() const { return cellsNotShown_; }

private:
    // Cells (but the cursor's, which blinks) whose pixels differ from the page drawn afresh.
    int CellsNotShown(const Machine& machine) {
        PagePixels fresh(font_);
        fresh.update(machine.page, Cursor{1, 1, false}, {});
        const PagePixels& shown = window_.session().pagePixels();
        int differing = 0;
        for (int row = 1; row <= kRows; ++row)
            for (int column = 1; column <= kColumns; ++column) {
                if (machine.cursor.visible && machine.cursor.row == row && machine.cursor.column == column) continue;
                int x = (column - 1) * kCellWidth, y = (row - 1) * kCellHeight;
                for (int line = 0; line < kCellHeight; ++line)
                    if (!std::equal(shown.pixelsAt(x, y + line), shown.pixelsAt(x, y + line) + kCellWidth,
                                    fresh.pixelsAt(x, y + line))) {
                        ++differing;
                        break;
                    }
            }
        return differing;
    }

    WindowBackend window_;
    VgaFont font_ = *VgaFont::Read(Options().fontPath);
    std::deque<std::vector<SDL_Event>> script_;
    int cellsNotShown_ = 0;
};

TEST(Window, AWholeRunFromStartThroughAGoalToQuitting) {
    auto backend = std::make_unique<ScriptedWindow>();
    ScriptedWindow& window = *backend;
    App app(std::move(backend));
    app.UserFirstName = "Ann";
    app.UserLastName = "Lee";
    window.atKeyWait({Text("g")});  // main menu: Goal & criteria
    window.atKeyWait({Text("g")});  // its sub-menu: the goal
    window.atKeyWait({Text("Open a bakery"), KeyDown(SDLK_RETURN)});
    window.atKeyWait({Text("b")});         // back to the main menu
    window.atKeyWait({KeyDown(SDLK_F1)});  // the main menu's help
    window.atKeyWait({KeyDown(SDLK_ESCAPE)});
    window.atKeyWait({Text("q")});  // Quit Velmor
    window.atKeyWait({Text("y")});  // unsaved work: quit anyway
    ASSERT_NO_THROW(RunVelmor(app));
    EXPECT_EQ(app.session.goal, "Open a bakery");
    EXPECT_EQ(window.cellsNotShown(), 0);
    EXPECT_EQ(app.machine.page.attr(12, 40), 0x07);  // the ending's blank light grey on black
}

SDL_Event CloseButton() {
    SDL_Event event = OfType(SDL_WINDOWEVENT);
    event.window.event = SDL_WINDOWEVENT_CLOSE;
    return event;
}

TEST(Window, TheCloseButtonAsksAsQuitDoesAndNoKeepsVelmorRunning) {
    auto backend = std::make_unique<ScriptedWindow>();
    ScriptedWindow& window = *backend;
    App app(std::move(backend));
    window.atKeyWait({Text("g")});  // main menu: Goal & criteria
    window.atKeyWait({Text("g")});  // its sub-menu: the goal
    window.atKeyWait({Text("Open a bak"), CloseButton()});
    window.atKeyWait({Text("n")});  // unsaved work: do not quit
    window.atKeyWait({Text("ery"), KeyDown(SDLK_RETURN)});
    window.atKeyWait({CloseButton()});  // over the goal's menu now
    window.atKeyWait({Text("y")});      // quit
    ASSERT_NO_THROW(RunVelmor(app));
    EXPECT_EQ(app.session.goal, "Open a bakery");
    EXPECT_EQ(window.cellsNotShown(), 0);
    EXPECT_EQ(app.machine.page.attr(12, 40), 0x07);  // the ending's blank light grey on black
}

TEST(Window, WithoutADisplayOrWithoutTheWindowVelmorSaysSoInOneLineAndExitsWithTwo) {
    struct Case {
        const char* arguments;
        std::string said;
    };
    for (const auto& c : {
             Case{"--window --no-sound",
                  "velmor: cannot open a window: there is no display (DISPLAY and WAYLAND_DISPLAY are not set)\n"},
             Case{"--scale 2 --no-sound",
                  "velmor: --scale and --screenshot need --window\nTry 'velmor --help' for more information.\n"},
         }) {
        SCOPED_TRACE(c.arguments);
        test::TempDir dir;
        std::string command = std::string("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u VELMOR_DISPLAY ") +
                              VELMOR_BINARY + " " + c.arguments + " 2>stderr.txt </dev/null";
        int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 2);
        std::ifstream in("stderr.txt");
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), c.said);
    }
}

}  // namespace
}  // namespace velmor
