#pragma once
// Velmor's command line: GNU-style long options (--name VALUE or --name=VALUE, any unambiguous
// abbreviation of a name), --help and --version.
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/terminal/terminal_palette.h"

namespace velmor {

// What hears the speaker (--sound): the sound device, and the terminal bell for the short
// effects where the device cannot reach the user (auto); only one of them; or nothing.
enum class SoundMode { Auto, Device, Bell, Off };

struct CommandLine {
    std::optional<std::string> firstName;  // as typed (UTF-8)
    std::optional<std::string> lastName;
    std::string dataDir;
    std::string folder;  // --folder: the folder to work in; empty: the current one
    SoundMode sound = SoundMode::Auto;
    std::string soundOption;  // the option that chose the sound, as typed in messages
    std::string soundFile;
    std::optional<PaletteMode> palette;
    std::optional<std::string> printer;
    bool window = false;  // --window
    int scale = 0;        // 0: the largest that fits
    std::string screenshotFile;
    bool help = false;
    bool version = false;
};

// A command line that cannot be used; the message says why, for "velmor: <message>".
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The arguments after the program's name. Throws UsageError.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments);

std::string UsageText();
std::string VersionText();

// The folder searched for the pictures and the help file: --data-dir, else VELMOR_DATA_DIR
// (environmentValue, may be null), else none.
std::string DataDirectory(const CommandLine& commandLine, const char* environmentValue);

// Whether Velmor shows itself in a window: --window, or VELMOR_DISPLAY=window (environmentValue,
// may be null); VELMOR_DISPLAY=terminal, empty or unset means the terminal. Throws UsageError for
// a value that names no display.
bool WantsWindow(const CommandLine& commandLine, const char* environmentValue);

// Where the printed report goes: --printer, else VELMOR_PRINTER (environmentValue, may be
// null), else empty, the CUPS default destination.
std::string PrinterDestination(const CommandLine& commandLine, const char* environmentValue);

// The palette: --palette, else VELMOR_PALETTE (environmentValue, may be null), else vga.
// Throws UsageError for a value that names no palette.
PaletteMode PaletteOf(const CommandLine& commandLine, const char* environmentValue);

}  // namespace velmor
