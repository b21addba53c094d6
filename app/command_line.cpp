/*
 * Turns the arguments after the program's name into a CommandLine by driving getopt_long from
 * kOptions, where each entry holds its name, value name, help text and a function that stores its
 * value. A fresh getopt table is built for every argument, so an option that must be spelled in
 * full is offered only when that argument names it exactly. getopt_long's answers index back into
 * kOptions, and its refusals become UsageError messages. The same table writes the usage text, and
 * the functions at the end settle a setting from the command line first and an environment value
 * second.
 */
#include "app/command_line.h"

#include <getopt.h>

#include <algorithm>
#include <iterator>
#include <string_view>

#include "platform/shown_text.h"

namespace velmor {
namespace {

// A value from outside, as a message echoes it.
std::string Quoted(std::string_view text) { return "'" + ShownText(text) + "'"; }

struct NamedSound {
    std::string_view name;
    SoundMode mode;
};
// Names are matched exactly and case-sensitively, with no abbreviation; a name not listed here
// makes SoundModeNamed throw UsageError.
constexpr NamedSound kSoundModes[] = {
    {"auto", SoundMode::Auto}, {"device", SoundMode::Device}, {"bell", SoundMode::Bell}, {"off", SoundMode::Off}};

struct NamedPalette {
    std::string_view name;
    PaletteMode mode;
};
constexpr NamedPalette kPalettes[] = {{"vga", PaletteMode::Vga}, {"terminal", PaletteMode::Terminal}};

struct NamedDisplay {
    std::string_view name;
    bool window;
};
constexpr NamedDisplay kDisplays[] = {{"window", true}, {"terminal", false}};

SoundMode SoundModeNamed(const std::string& name) {
    for (const auto& entry : kSoundModes)
        if (entry.name == name) return entry.mode;
    throw UsageError("--sound takes auto, device, bell or off, not " + Quoted(name));
}

// `where` names the source of the value, "--palette" or "VELMOR_PALETTE", so the message points at
// whichever one gave the bad name.
PaletteMode PaletteNamed(const std::string& name, std::string_view where) {
    for (const auto& entry : kPalettes)
        if (entry.name == name) return entry.mode;
    throw UsageError(std::string(where) + " takes vga or terminal, not " + Quoted(name));
}

// The option's spelling is kept so that ParseCommandLine can name it when it clashes with
// --sound-file; a later --sound or --no-sound overwrites both fields.
void ChooseSound(CommandLine& c, std::string_view option, SoundMode mode) {
    c.sound = mode;
    c.soundOption = option;
}

// Whole steps only, so that every pixel of the PC stays square and sharp.
constexpr int kLargestScale = 16;

int WindowScale(const std::string& value) {
    // At most two digits are let through to std::stoi, so it never meets a sign, a space or an
    // overflow: "016" fails the length check, "0" and "17" fail the range, and any non-digit text
    // becomes 0 and is refused.
    bool digits = !value.empty() && value.size() <= 2 &&
                  std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; });
    int scale = digits ? std::stoi(value) : 0;
    if (scale < 1 || scale > kLargestScale)
        throw UsageError("--scale needs a whole number from 1 to " + std::to_string(kLargestScale) + ", not " +
                         Quoted(value));
    return scale;
}

// apply receives an empty string for an option that takes no value.
struct Option {
    std::string_view name;
    std::string_view valueName;  // empty: the option takes no value
    std::string_view help;
    void (*apply)(CommandLine&, const std::string& value);
    // Options added after abbreviations such as --s were in use: they must be spelled out, so
    // that those abbreviations keep meaning what they meant.
    bool fullNameOnly = false;
};

// getopt_long answers with the option's place in kOptions, counted from here (above any
// character a short option or a refusal is answered with).
constexpr int kFirstOptionCode = 0x100;

// An entry's index is its getopt code and its place in the usage text, so reordering the rows
// moves both together.
const Option kOptions[] = {
    {"first-name", "NAME", "your first name, for the main screen and the praise",
     [](CommandLine& c, const std::string& v) { c.firstName = v; }},
    {"last-name", "NAME", "your last name", [](CommandLine& c, const std::string& v) { c.lastName = v; }},
    {"data-dir", "DIR",
     "look for the pictures and the help file in DIR too\n"
     "                          (also the environment's VELMOR_DATA_DIR)",
     [](CommandLine& c, const std::string& v) { c.dataDir = v; }},
    {"folder", "DIR",
     "work in DIR, as if started there: sessions, reports\n"
     "                          and recovery files are kept there; it is made if\n"
     "                          missing; ~/ at its start stands for your home folder",
     [](CommandLine& c, const std::string& v) { c.folder = v; }, true},
    {"sound", "MODE",
     "auto (the default): the sound device plays everything;\n"
     "                          where none opens, or over SSH, the terminal's bell\n"
     "                          rings for the short beeps and the tunes stay silent.\n"
     "                          device: only the sound device. bell: only the\n"
     "                          terminal's bell, for a machine whose sound you\n"
     "                          cannot hear. off: no sound at all",
     [](CommandLine& c, const std::string& v) { ChooseSound(c, "--sound", SoundModeNamed(v)); }, true},
    {"no-sound", "", "the same as --sound off",
     [](CommandLine& c, const std::string&) { ChooseSound(c, "--no-sound", SoundMode::Off); }},
    {"sound-file", "FILE.wav", "write the sound into FILE.wav instead of playing it",
     [](CommandLine& c, const std::string& v) { c.soundFile = v; }},
    {"palette", "NAME",
     "vga (the default where the terminal can show it): the\n"
     "                          PC's own sixteen colours, whatever the terminal's\n"
     "                          theme; terminal: the terminal's own colours (also\n"
     "                          the environment's VELMOR_PALETTE)",
     [](CommandLine& c, const std::string& v) { c.palette = PaletteNamed(v, "--palette"); }, true},
    {"printer", "DEST",
     "print on DEST: a CUPS printer, a device such as\n"
     "                          /dev/lp0, file:PATH, or none (also the environment's\n"
     "                          VELMOR_PRINTER; by default CUPS's default printer)",
     [](CommandLine& c, const std::string& v) { c.printer = v; }},
    {"window", "",
     "show Velmor in a window of its own, not the terminal\n"
     "                          (also the environment's VELMOR_DISPLAY=window)",
     [](CommandLine& c, const std::string&) { c.window = true; }},
    {"scale", "N",
     "in the window, draw each of the PC's pixels N x N\n"
     "                          (by default the largest that fits the desktop)",
     [](CommandLine& c, const std::string& v) { c.scale = WindowScale(v); }, true},
    {"screenshot", "FILE.png",
     "in the window, write the picture into FILE.png\n"
     "                          whenever Velmor waits for a key",
     [](CommandLine& c, const std::string& v) { c.screenshotFile = v; }, true},
    {"help", "", "show this help and exit", [](CommandLine& c, const std::string&) { c.help = true; }},
    {"version", "", "show the version and exit", [](CommandLine& c, const std::string&) { c.version = true; }},
};

// getopt_long's table for one argument. An option that must be spelled out is in it only when
// the argument names it in full, so that no abbreviation stands for it, nor is made ambiguous by it.
std::vector<option> GetoptTable(std::string_view argument) {
    // Only the part before '=' is compared, so "--sound=off" counts as naming --sound; a word that
    // is not an option never equals a full name.
    std::string_view name = argument.substr(0, argument.find('='));
    std::vector<option> table;
    for (size_t i = 0; i < std::size(kOptions); ++i) {
        const Option& entry = kOptions[i];
        // For "--s", --sound, --scale and --screenshot are left out, so the only name beginning
        // with "s" is sound-file and "--s" still means --sound-file.
        if (entry.fullNameOnly && name != "--" + std::string(entry.name)) continue;
        table.push_back({entry.name.data(), entry.valueName.empty() ? no_argument : required_argument, nullptr,
                         kFirstOptionCode + static_cast<int>(i)});
    }
    // getopt_long finds the end of the table at an all-zero entry.
    table.push_back({});
    return table;
}

// Why getopt_long refused an option it does not know: no name in the table begins with it, or
// more than one does.
UsageError UnknownOption(std::string_view argument, const std::vector<option>& table) {
    // For "--pa=x" this is "pa"; without '=', find gives npos, and the length npos - 2 runs to the
    // end of the argument.
    std::string_view typed = argument.substr(2, argument.find('=') - 2);
    // Candidates come from the same per-argument table, so a full-name-only option that was not
    // spelled out is never suggested.
    std::string shown = Quoted("--" + std::string(typed)), candidates;
    for (const option& entry : table)
        if (entry.name != nullptr && std::string_view(entry.name).starts_with(typed))
            candidates += " --" + std::string(entry.name);
    // "--=x" gives an empty name, which every entry begins with; it is reported as unknown instead
    // of listing every option.
    if (typed.empty() || candidates.empty()) return UsageError("unknown option " + shown);
    return UsageError("option " + shown + " is ambiguous; it could be" + candidates);
}

// What a refusal of getopt_long's means, in Velmor's words (its own messages are switched off).
UsageError Refusal(int answer, std::string_view argument, const std::vector<option>& table) {
    // A code from kOptions means getopt_long knew the option but refused its value: ':' (from the
    // leading ':' of the option string) means the value was missing, and any other answer means a
    // value was given to an option that takes none.
    if (optopt >= kFirstOptionCode) {
        const Option& entry = kOptions[optopt - kFirstOptionCode];
        std::string shown = "--" + std::string(entry.name);
        if (answer == ':')
            return UsageError("option " + Quoted(shown) + " needs a value: " + shown + " " +
                              std::string(entry.valueName));
        return UsageError("option " + Quoted(shown) + " takes no value");
    }
    // A single-dash word such as "-x" is reported whole, since no short options exist.
    if (argument.starts_with("--")) return UnknownOption(argument, table);
    return UsageError("unknown option " + Quoted(argument));
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
    // getopt_long expects the program's name in argv[0].
    std::vector<std::string> words{"velmor"};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // These pointers point into the strings in `words`, which is not changed again while
    // getopt_long reads them.
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    int argc = static_cast<int>(words.size());

    CommandLine result;
    optind = 0;  // starts getopt_long afresh, as every parse must
    opterr = 0;
    while (true) {
        // The table is built for the word getopt_long will read next; after "--name VALUE" both
        // words are consumed and optind moves past them.
        int next = std::max(optind, 1);  // getopt_long's first call reads the word after the name
        // Past the last word the table is built for an empty name; getopt_long then answers -1, so
        // the full-name-only entries it lacks are never needed.
        std::string_view argument = next < argc ? argv[next] : "";
        std::vector<option> table = GetoptTable(argument);
        // "+": the options end at the first argument that is none; ":": a missing value is told.
        int answer = getopt_long(argc, argv.data(), "+:", table.data(), nullptr);
        // -1 comes at the end of the words, at the first word that is not an option (from "+"), or
        // after "--".
        if (answer == -1) break;
        if (answer < kFirstOptionCode) throw Refusal(answer, argument, table);
        kOptions[answer - kFirstOptionCode].apply(result, optarg != nullptr ? optarg : "");
    }
    // Any leftover word is refused, for example "velmor foo" or the word after "--".
    if (optind < argc) throw UsageError("unexpected argument " + Quoted(argv[optind]));
    // soundOption is set only by an explicit --sound or --no-sound, so the default Auto together
    // with --sound-file is accepted.
    if (!result.soundOption.empty() && !result.soundFile.empty())
        throw UsageError(result.soundOption + " and --sound-file cannot be used together");
    return result;
}

std::string UsageText() {
    std::string text =
        "Usage: velmor [OPTION]...\n"
        "Velmor helps you find ideas for a small business built on what you already have.\n\n";
    for (const auto& option : kOptions) {
        std::string left = "  --";
        left.append(option.name);
        if (!option.valueName.empty()) left.append(" ").append(option.valueName);
        // Pads to column 26 with at least two spaces, for example "  --sound-file FILE.wav" (23
        // characters) grows to 26; no entry here is longer than 24, so every help text starts in
        // the same column as its indented continuation lines.
        left.resize(std::max<size_t>(left.size() + 2, 26), ' ');
        text.append(left).append(option.help).append("\n");
    }
    text +=
        "\nWithout --first-name and --last-name, the names come from the lines first_name=\n"
        "and last_name= of $XDG_CONFIG_HOME/velmor/velmor.conf (by default\n"
        "~/.config/velmor/velmor.conf), else from your account's full name, else from\n"
        "your login name.\n"
        "Session files (*.VSN) and reports (*.ASC) are read and written in the current\n"
        "directory.\n"
        "F1 shows help for the screen, Ctrl-F1 the help index. Where the terminal keeps\n"
        "F1 for itself or cannot send Ctrl-F1, press Alt-1 for F1 and Alt-2 for Ctrl-F1,\n"
        "or Esc and the digit together (Esc typed a moment before the digit is an Esc).\n";
    return text;
}

std::string VersionText() {
#ifdef VELMOR_VERSION
    return std::string("velmor ") + VELMOR_VERSION + "\n";
#else
    return "velmor\n";
#endif
}

std::string DataDirectory(const CommandLine& commandLine, const char* environmentValue) {
    // An empty --data-dir counts as not given, and the environment value is used instead.
    if (!commandLine.dataDir.empty()) return commandLine.dataDir;
    return environmentValue != nullptr ? environmentValue : "";
}

bool WantsWindow(const CommandLine& commandLine, const char* environmentValue) {
    if (commandLine.window) return true;
    // An empty VELMOR_DISPLAY is treated the same as an unset one.
    if (environmentValue == nullptr || environmentValue[0] == '\0') return false;
    for (const auto& entry : kDisplays)
        if (entry.name == environmentValue) return entry.window;
    throw UsageError("VELMOR_DISPLAY takes window or terminal, not " + Quoted(environmentValue));
}

std::string PrinterDestination(const CommandLine& commandLine, const char* environmentValue) {
    // The printer is optional, so an explicit empty --printer still overrides VELMOR_PRINTER and
    // chooses the CUPS default, unlike an empty --data-dir.
    if (commandLine.printer) return *commandLine.printer;
    return environmentValue != nullptr ? environmentValue : "";
}

PaletteMode PaletteOf(const CommandLine& commandLine, const char* environmentValue) {
    if (commandLine.palette) return *commandLine.palette;
    // As with VELMOR_DISPLAY, an empty value counts as unset; any other value must name a palette
    // exactly.
    if (environmentValue == nullptr || environmentValue[0] == '\0') return PaletteMode::Vga;
    return PaletteNamed(environmentValue, "VELMOR_PALETTE");
}

}  // namespace velmor
