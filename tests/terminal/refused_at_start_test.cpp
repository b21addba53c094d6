// What comes from outside and cannot be used (a config file that is not a plain small file, an
// environment value that names nothing, a printer that can never take a report) is refused at
// start in one line, on the real program in a terminal: exit code 2, the terminal as it was, and
// nothing of the outside text reaching the terminal as a control.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "pty_terminal.h"
#include "support/read_file.h"
#include "test_paths.h"

namespace velmor::pty {
namespace {

namespace fs = std::filesystem;

// One case of bad outside input. prepare builds it inside the fresh home before the start; options
// go after the fixed arguments, and environment entries after the test environment. message builds
// the expected line from the home path, because several lines name the config file's full path.
struct Refusal {
    const char* what;
    std::function<void(const std::string& home)> prepare;
    std::vector<std::string> options;
    std::vector<std::string> environment;
    std::function<std::string(const std::string& home)> message;  // the line, without "velmor: "
};

// The expected messages put this path into the expected line, so it has to be the exact path the
// program reports.
std::string ConfigFile(const std::string& home) { return home + "/.config/velmor/velmor.conf"; }

// create_directories makes every missing parent and leaves existing ones be, so a case can call it
// before it puts something at the config path.
void MakeConfigFolder(const std::string& home) { fs::create_directories(home + "/.config/velmor"); }

// Binary mode writes the text byte for byte, so control bytes such as ESC and BEL reach the file
// unchanged.
void WriteConfig(const std::string& home, const std::string& text) {
    MakeConfigFolder(home);
    std::ofstream(ConfigFile(home), std::ios::binary) << text;
}

// The folder, pipe and device-link cases share this line, because all three count as not a plain
// file.
std::string NotAPlainFile(const std::string& home) {
    return "cannot read " + ConfigFile(home) + ": it is not a plain file";
}

const Refusal kRefusals[] = {
    {"a folder as the config file",
     [](const std::string& home) { fs::create_directories(ConfigFile(home)); },
     {},
     {},
     NotAPlainFile},
    {"a pipe as the config file",
     [](const std::string& home) {
         MakeConfigFolder(home);
         // A named pipe has no writer here. The case expects a refusal and exit code 2, not the
         // program waiting on the pipe.
         mkfifo(ConfigFile(home).c_str(), 0600);
     },
     {},
     {},
     NotAPlainFile},
    {"a link to /dev/zero as the config file",
     [](const std::string& home) {
         MakeConfigFolder(home);
         // The link is followed: its target, a device that never ends, is what gets refused as not
         // a plain file.
         fs::create_symlink("/dev/zero", ConfigFile(home));
     },
     {},
     {},
     NotAPlainFile},
    {"a config file of 200 MB",
     [](const std::string& home) {
         // resize_file needs an existing file, so an empty one is made first. 200 << 20 is 200 ×
         // 1,048,576 = 209,715,200 bytes, filled with zeros and far above the 64 KB the message
         // names.
         WriteConfig(home, "");
         fs::resize_file(ConfigFile(home), 200 << 20);
     },
     {},
     {},
     [](const std::string& home) {
         return "cannot read " + ConfigFile(home) + ": it is larger than 64 KB, more than a config file holds";
     }},
    {"a config key that would set the terminal's title",
     [](const std::string& home) { WriteConfig(home, "\033]2;owned\007=1\n"); },
     {},
     {},
     [](const std::string& home) {
         // The key's raw ESC and BEL bytes must come back escaped as \x1B and \x07, so the line
         // reaches the terminal as plain text.
         return ConfigFile(home) + ", line 1: unknown setting '\\x1B]2;owned\\x07' (known: first_name, last_name)";
     }},
    {"a config key of 60000 characters",
     [](const std::string& home) { WriteConfig(home, std::string(60000, 'k') + "=1\n"); },
     {},
     {},
     [](const std::string& home) {
         // Only the key's first 60 characters are echoed, followed by "...".
         return ConfigFile(home) + ", line 1: unknown setting '" + std::string(60, 'k') +
                "...' (known: first_name, last_name)";
     }},
    {"VELMOR_DISPLAY=xyz",
     [](const std::string&) {},
     {},
     {"VELMOR_DISPLAY=xyz"},
     [](const std::string&) { return std::string("VELMOR_DISPLAY takes window or terminal, not 'xyz'"); }},
    {"an empty file: printer",
     [](const std::string&) {},
     {"--printer", "file:"},
     {},
     [](const std::string&) { return std::string("cannot print to 'file:': the path of a file must follow file:"); }},
    {"a folder as the printer",
     [](const std::string&) {},
     {"--printer", "file:/tmp"},
     {},
     [](const std::string&) { return std::string("cannot print to 'file:/tmp': it is a folder, not a file"); }},
    {"a printer in a folder that does not exist",
     [](const std::string&) {},
     {},
     {"VELMOR_PRINTER=file:/no/such/x"},
     [](const std::string&) { return std::string("cannot print to 'file:/no/such/x': its folder does not exist"); }},
};

TEST(RefusedAtStart, InOneLineWithTheTerminalAsItWas) {
    for (const Refusal& refusal : kRefusals) {
        SCOPED_TRACE(refusal.what);
        // Each case gets a fresh home, so one case's config or pipe never carries into the next.
        TempDir home;
        refusal.prepare(home.path());
        std::vector<std::string> arguments{VelmorBinary(), "--first-name", "Ann", "--no-sound"};
        arguments.insert(arguments.end(), refusal.options.begin(), refusal.options.end());
        std::vector<std::string> environment = TestEnvironment(home.path());
        environment.insert(environment.end(), refusal.environment.begin(), refusal.environment.end());
        PtyTerminal terminal;
        terminal.printLocally("user@host:~$ ");
        terminal.start({.arguments = arguments,
                        .environment = environment,
                        .directory = home.path(),
                        .stderrFile = home.path() + "/stderr"});
        // An empty result means the program did not exit, which is reported as "still running".
        std::optional<int> status = terminal.waitForExit();
        ASSERT_TRUE(status.has_value()) << "still running";
        EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 2) << "status " << *status;
        // stderr must hold exactly one line: the "velmor: " prefix, the message and a newline.
        EXPECT_EQ(test::ReadFileBytes(home.path() + "/stderr"), "velmor: " + refusal.message(home.path()) + "\n");
        EXPECT_FALSE(terminal.altScreen());
        EXPECT_EQ(terminal.text(1, 1, 13), "user@host:~$ ");
    }
}

}  // namespace
}  // namespace velmor::pty
