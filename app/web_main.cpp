// Velmor's entry in a web page (make web). The page has mounted the user's folder, kept in the
// browser's IndexedDB, and passes the user's names as the command line's --first-name and
// --last-name. Work the page kept when it was last left unsaved becomes a recovery file first;
// then one line asks for a key, since the browser lets sound start only after the user's first
// key or click, and the opening tune should be heard. When the user quits, Velmor can be
// started again on the same page.
#include <emscripten.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <exception>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/run_velmor.h"
#include "app/user_names.h"
#include "platform/cp437.h"
#include "platform/files/data_files.h"
#include "platform/web/browser/page.h"
#include "platform/web/browser/web_audio_sink.h"
#include "platform/web/browser/web_backend.h"
#include "platform/web/browser_keys.h"
#include "stages/run/random_index.h"
#include "stages/session/recovery.h"
#include "stages/session/session_format.h"
#include "stages/stages.h"
#include "ui/screen.h"

namespace velmor {
namespace {

// Where the page mounts the user's folder; Velmor's current directory.
constexpr const char* kUserFolder = "/velmor";
constexpr const char* kFontFile = "VGA437.FNT";
// Emscripten starts with a umask of 0777, which would save files that cannot be read back.
constexpr mode_t kUsualUmask = 022;

constexpr int kPromptRow = 13;
constexpr int kNoticeRow = 16;
constexpr uint8_t kPromptAttribute = 0x07;  // light grey on black, as the PC's screen at start
constexpr uint8_t kNoticeAttribute = 0x0F;  // white on black

// What the start screen says before the key that starts Velmor.
struct StartScreen {
    std::string heading;             // above the prompt (after a run, or an error)
    std::vector<std::string> notes;  // below it
};

int CentredColumn(const std::string& text) { return (kColumns - static_cast<int>(text.size())) / 2 + 1; }

// Shows the start screen and waits for a key, which starts the sound and is then forgotten.
void AwaitStartKey(App& app, const StartScreen& screen) {
    app.SetColor(Colour::LightGrey, Colour::Black);
    app.ClearScreen();
    app.MoveCursor(std::nullopt, std::nullopt, false);
    const std::string prompt = "Press any key to start Velmor";
    if (!screen.heading.empty())
        VideoPrint(app, screen.heading, kPromptRow - 2, CentredColumn(screen.heading), kNoticeAttribute);
    VideoPrint(app, prompt, kPromptRow, CentredColumn(prompt), kPromptAttribute);
    int row = kNoticeRow;
    for (const std::string& note : screen.notes) VideoPrint(app, note, row++, CentredColumn(note), kNoticeAttribute);
    while (!app.machine.pollKey()) app.machine.wait(std::nullopt);
    app.machine.flushKeys();
}

// The work the page kept when it was last left unsaved, written into the folder as a recovery
// file, which the main screen then tells of.
void RecoverKeptWork(App& app) {
    std::optional<std::string> bytes = page::TakeKeptWork();
    if (!bytes) return;
    SessionFileRead read = ReadSessionFile(*bytes);
    if (read.session) {
        AdoptPersistentPart(app.session, *read.session);
        app.session.sessionSaved = false;
        KeepUnsavedWork(app, "");
        app.session = Session{};
    }
    page::PersistFolder();
    page::ForgetKeptWork();
}

std::vector<std::string> RecoveryNotes(const std::optional<std::string>& file) {
    if (!file) return {};
    return {"Your unsaved work from your last visit is kept in " + *file + ":",
            "\"Load previous session\" in the main menu opens it."};
}

UserNames NamesOf(const CommandLine& commandLine, StartScreen& screen) {
    try {
        return ResolveUserNames({commandLine.firstName, commandLine.lastName}, {}, "", "");
    } catch (const SettingsError& error) {
        screen.notes.push_back(error.what());
        return {};
    }
}

// One run of Velmor, from the start screen to the user's quitting; what the next start screen
// says about how it ended.
StartScreen RunOnce(const VgaFont& font, const UserNames& names, StartScreen screen) {
    auto backend = std::make_unique<WebBackend>(font);
    WebBackend& web = *backend;
    App app(std::move(backend));
    app.UserFirstName = names.first;
    app.UserLastName = names.last;
    app.randomFractions = TimeMixedFractions(TimeOfDayTicks());
    app.machine.speaker().addSink(std::make_shared<WebAudioSink>());
    RecoverKeptWork(app);
    web.setUnsavedWork([&app]() -> std::optional<std::string> {
        if (!HoldsUnsavedWork(app.session)) return std::nullopt;
        return SessionFileText(app.session);
    });
    AwaitStartKey(app, screen);
    page::ProgramStarts();
    StartScreen next{"Velmor has ended.", {}};
    try {
        RunVelmor(app);
    } catch (const std::exception& error) {
        KeptWork kept = KeepUnsavedWork(app, "");
        next = {"Velmor stopped by an internal error: " + std::string(error.what()), RecoveryNotes(kept.file)};
        std::cerr << "velmor: " << error.what() << "\n";
    }
    page::ProgramEnds();
    return next;
}

int Run(const std::vector<std::string>& arguments) {
    umask(kUsualUmask);
    if (chdir(kUserFolder) != 0) std::cerr << "velmor: the folder " << kUserFolder << " is missing\n";
    StartScreen screen;
    CommandLine commandLine;
    try {
        commandLine = ParseCommandLine(arguments);
    } catch (const UsageError& error) {
        screen.notes.push_back(error.what());
    }
    UserNames names = NamesOf(commandLine, screen);
    auto fontPath = FindDataFile(kFontFile, "");
    std::optional<VgaFont> font = fontPath ? VgaFont::Read(*fontPath) : std::nullopt;
    if (!font) {
        std::cerr << "velmor: the font file " << kFontFile << " cannot be read\n";
        return 1;
    }
    for (;;) screen = RunOnce(*font, names, screen);
}

}  // namespace
}  // namespace velmor

// The page's key table: a key press as KeyboardEvent gives it, as PC keys (`ch | scan << 8`)
// written into `keys`, which has room for `room`; how many, 0 for a key that Velmor does not
// take and the browser keeps.
extern "C" EMSCRIPTEN_KEEPALIVE int velmor_pc_keys_of_browser_key(const char* code, const char* key, int shift,
                                                                  int ctrl, int alt, int altGraph, int* keys,
                                                                  int room) {
    auto pc = velmor::PcKeysOfBrowserKey(code, key, {shift != 0, ctrl != 0, alt != 0, altGraph != 0});
    int count = std::min(room, static_cast<int>(pc.size()));
    for (int i = 0; i < count; ++i) keys[i] = pc[i].ch | pc[i].scan << 8;
    return count;
}

// The page's check of a session file given to it: the lines of Miss Take's refusal (UTF-8), one a
// line, or an empty text when the file would load. The page frees the text.
extern "C" EMSCRIPTEN_KEEPALIVE char* velmor_session_file_refusal(const char* bytes, int size) {
    std::string said;
    if (auto refusal = velmor::SessionFileRefusal(std::string_view(bytes, static_cast<size_t>(size)))) {
        for (const std::string& line : *refusal)
            if (!line.empty()) said += velmor::Cp437ToUtf8(line) + "\n";
    }
    return strdup(said.c_str());
}

int main(int argc, char** argv) { return velmor::Run(std::vector<std::string>(argv + 1, argv + argc)); }
