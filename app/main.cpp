// Velmor's entry: the command line, the user's names, the sound, the terminal or the window;
// then the program itself. Whatever ends the run, the display is given back as it was, and work not
// yet saved is kept in a recovery file when a signal stops the program.
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/run_velmor.h"
#include "app/sound_output.h"
#include "app/user_names.h"
#include "app/work_folder.h"
#include "platform/exit_status.h"
#include "platform/files/data_files.h"
#include "platform/printer/printer.h"
#include "platform/process_signals.h"
#include "platform/shown_text.h"
#include "platform/sound/wav_file_sink.h"
#include "platform/stop_request.h"
#include "platform/terminal/terminal_backend.h"
#include "platform/terminal/user_locale.h"
#include "platform/window/window_backend.h"
#include "stages/run/random_index.h"
#include "stages/session/recovery.h"

namespace velmor {
namespace {

constexpr const char* kWindowFontFile = "VGA437.FNT";

// The absolute path of the current folder; empty when it cannot be told (removed meanwhile).
std::string CurrentFolder() {
    std::error_code error;
    std::filesystem::path here = std::filesystem::current_path(error);
    return error ? "" : here.string();
}

int Complain(const std::string& message, bool hintHelp = false) {
    std::cerr << "velmor: " << message << "\n";
    if (hintHelp) std::cerr << "Try 'velmor --help' for more information.\n";
    return kExitUsage;
}

// How a run ended, for what is said after the terminal is given back.
struct RunEnd {
    int stopSignal = 0;                  // the signal that stopped the program, if any
    std::optional<std::string> failure;  // an error that should not have happened
    KeptWork recovery;                   // where the unsaved work went
};

KeptWork KeepWork(App& app) {
    try {
        return KeepUnsavedWork(app, app.settings.recoveryFolder);
    } catch (const std::exception& error) {
        return {std::nullopt, error.what()};
    }
}

RunEnd RunTheProgram(App& app) {
    RunEnd end;
    try {
        RunVelmor(app);
    } catch (const StopRequested& stop) {
        end.stopSignal = stop.signal;
        end.recovery = KeepWork(app);
    } catch (const std::exception& error) {
        end.failure = error.what();
        end.recovery = KeepWork(app);
    }
    return end;
}

// What is said once the display is given back, and how the process ends: with the exit code
// returned, or by the signal that stopped it.
int FinishRun(const RunEnd& end, const CommandLine& commandLine, SoundOutput& sound) {
    if (!sound.finish())
        std::cerr << "velmor: could not write the sound file '"
                  << ShownText(commandLine.soundFile, kShownPathCharacters) << "'\n";
    std::cerr << KeptWorkNotice(end.recovery);
    if (end.failure) {
        std::cerr << "velmor: stopped by an internal error: " << *end.failure << "\n";
        return kExitFailure;
    }
    if (end.stopSignal != 0) EndAsSignalled(end.stopSignal);
    return EXIT_SUCCESS;
}

// A display that goes away under the window takes the program with it from inside SDL, where
// nothing unwinds: the work is kept there and then, and the run ends as a hang-up does. The
// terminal's hang-up comes as a signal, at a wait point.
void KeepTheWorkIfTheDisplayGoes(TerminalBackend&, App&, const CommandLine&, SoundOutput&) {}

void KeepTheWorkIfTheDisplayGoes(WindowBackend& window, App& app, const CommandLine& commandLine, SoundOutput& sound) {
    window.onDisplayLost([&app, &commandLine, &sound] {
        RunEnd lost;
        lost.stopSignal = SIGHUP;
        lost.recovery = KeepWork(app);
        FinishRun(lost, commandLine, sound);
    });
}

// The program on a display backend (the terminal or the window): both have a clock origin for
// the sound and give the display back with release().
template <class DisplayBackend>
int RunOn(std::unique_ptr<DisplayBackend> backend, const CommandLine& commandLine, SoundOutput& sound) {
    UserNames names = UserNamesOfThisUser(commandLine);
    DisplayBackend& display = *backend;
    RunEnd end;
    {
        App app(std::move(backend));
        app.UserFirstName = names.first;
        app.UserLastName = names.last;
        app.settings.dataDir = DataDirectory(commandLine, std::getenv("VELMOR_DATA_DIR"));
        app.settings.printer = PrinterDestination(commandLine, std::getenv("VELMOR_PRINTER"));
        app.settings.recoveryFolder =
            RecoveryFolderFor(UserDataFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME")), CurrentFolder());
        app.randomFractions = TimeMixedFractions(TimeOfDayTicks());
        for (const auto& sink : sound.sinks()) app.machine.speaker().addSink(sink);
        KeepTheWorkIfTheDisplayGoes(display, app, commandLine, sound);
        sound.start(display.clockOrigin());
        end = RunTheProgram(app);
        display.release();
    }
    return FinishRun(end, commandLine, sound);
}

std::unique_ptr<WindowBackend> OpenWindow(const CommandLine& commandLine) {
    WindowOptions options;
    auto font = FindDataFile(kWindowFontFile, DataDirectory(commandLine, std::getenv("VELMOR_DATA_DIR")));
    options.fontPath = font.value_or(kWindowFontFile);
    options.scale = commandLine.scale;
    options.screenshotFile = commandLine.screenshotFile;
    return std::make_unique<WindowBackend>(options);
}

int Run(const CommandLine& commandLine) {
    // First of all, so that every relative path is taken from there, as if Velmor was started there.
    if (!commandLine.folder.empty()) EnterWorkFolder(WithHomeFolder(commandLine.folder, std::getenv("HOME")));
    std::string printer = PrinterDestination(commandLine, std::getenv("VELMOR_PRINTER"));
    if (std::optional<std::string> problem = DestinationProblem(printer))
        return Complain("cannot print to '" + ShownText(printer, kShownPathCharacters) + "': " + *problem);
    bool overSsh = RunsOverSsh(std::getenv("SSH_CONNECTION"), std::getenv("SSH_TTY"));
    if (WantsWindow(commandLine, std::getenv("VELMOR_DISPLAY"))) {
        SoundOutput sound(commandLine, overSsh, kNoTerminal);
        return RunOn(OpenWindow(commandLine), commandLine, sound);
    }
    if (commandLine.scale != 0 || !commandLine.screenshotFile.empty())
        return Complain("--scale and --screenshot need --window", true);
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO))
        return Complain("Velmor runs in a terminal: standard input and output must be a terminal");
    PaletteMode palette = PaletteOf(commandLine, std::getenv("VELMOR_PALETTE"));
    SoundOutput sound(commandLine, overSsh, STDOUT_FILENO);  // before the terminal is taken: the device may complain
    return RunOn(std::make_unique<TerminalBackend>(palette), commandLine, sound);
}

}  // namespace
}  // namespace velmor

int main(int argc, char** argv) {
    using namespace velmor;
    LetFailedWritesReturnErrors();
    UseTheUsersLocale();
    CommandLine commandLine;
    try {
        commandLine = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const UsageError& error) {
        return Complain(error.what(), true);
    }
    if (commandLine.help) {
        std::cout << UsageText();
        return EXIT_SUCCESS;
    }
    if (commandLine.version) {
        std::cout << VersionText();
        return EXIT_SUCCESS;
    }
    try {
        return Run(commandLine);
    } catch (const SettingsError& error) {
        return Complain(error.what());
    } catch (const UsageError& error) {
        return Complain(error.what());
    } catch (const SoundFileError& error) {
        return Complain(error.what());
    } catch (const WindowUnavailable& error) {
        return Complain(std::string("cannot open a window: ") + error.what());
    } catch (const TerminalUnavailable& error) {
        return Complain(std::string("Velmor runs in a terminal: ") + error.what());
    }
}
