#pragma once
// The real velmor binary in a pseudo-terminal, brought to its main menu.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "pty_terminal.h"
#include "test_paths.h"

namespace velmor::pty {

// The threads SDL runs for an open sound device.
inline int SoundDeviceThreads(pid_t pid) {
    int count = 0;
    for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task")) {
        std::ifstream comm(task.path() / "comm");
        std::string name;
        std::getline(comm, name);
        count += name.rfind("SDLAudio", 0) == 0;
    }
    return count;
}

class VelmorTest : public ::testing::Test {
protected:
    // The opening picture, tune and pauses take a few seconds before the main menu waits.
    static constexpr Millis kStartUp{60000};

    void startVelmor(std::vector<std::string> options = {"--no-sound"}, std::vector<std::string> environment = {}) {
        startVelmorIn("xterm-256color", "C.UTF-8", std::move(options), std::move(environment));
    }

    // The same in a terminal of the given type and locale.
    void startVelmorIn(const std::string& term, const std::string& lang, std::vector<std::string> options,
                       std::vector<std::string> environment = {}) {
        terminal = std::make_unique<PtyTerminal>();
        startInThisTerminal(term, lang, std::move(options), std::move(environment));
    }

    // The same in the terminal made beforehand (with a colour theme of the user's, say).
    void startInThisTerminal(const std::string& term, const std::string& lang, std::vector<std::string> options,
                             std::vector<std::string> environment = {}) {
        terminal->printLocally("user@host:~$ ");
        std::vector<std::string> arguments = {VelmorBinary(), "--first-name", "Ann", "--last-name", "Lee"};
        arguments.insert(arguments.end(), options.begin(), options.end());
        std::vector<std::string> base = TestEnvironment(home.path(), term, lang);
        environment.insert(environment.begin(), base.begin(), base.end());
        terminal->start({.arguments = arguments,
                         .environment = environment,
                         .directory = home.path(),
                         .stderrFile = home.path() + "/stderr"});
        ASSERT_TRUE(terminal->waitUntilIdle(kStartUp)) << "velmor did not come to wait at its main menu";
        ASSERT_TRUE(terminal->screenContains(" MAIN MENU  F1= Help ")) << screenDump();
    }

    // The main menu's marked item, 1 to 10; 0 when none is marked. Item k is on row 2 + 2k,
    // its mark in column 5.
    int markedItem(int topOffset = 0, int leftOffset = 0) const {
        for (int item = 1; item <= 10; ++item)
            if (terminal->glyph(topOffset + 2 + 2 * item, leftOffset + 5) == U'►') return item;
        return 0;
    }

    void press(std::string_view bytes) {
        terminal->send(bytes);
        ASSERT_TRUE(terminal->waitUntilIdle()) << "velmor did not come to wait for a key again";
    }

    std::string stderrText() const {
        std::ifstream in(home.path() + "/stderr");
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::string screenDump() const {
        std::string out = "\n";
        for (int row = 1; row <= 25; ++row) out += terminal->rowText(row) + "\n";
        return out;
    }

    // What a user's terminal shows once velmor has ended: the shell's prompt and nothing of
    // Velmor's where the terminal has an alternate screen, a blank screen where it has none
    // (the Linux console, whose screen Velmor drew over).
    void expectTerminalRestored(bool altScreen = true) {
        EXPECT_FALSE(terminal->altScreen());
        EXPECT_TRUE(terminal->cursorVisible());
        if (altScreen) {
            EXPECT_EQ(terminal->text(1, 1, 13), "user@host:~$ ");
        }
        for (int row = altScreen ? 2 : 1; row <= 25; ++row) {
            EXPECT_EQ(terminal->rowText(row), std::string(80, ' ')) << "row " << row << screenDump();
            EXPECT_EQ(terminal->colours(row, 40).background, -1) << "row " << row;
        }
        termios before = terminal->initialModes();
        termios after = terminal->modes();
        EXPECT_EQ(after.c_lflag, before.c_lflag);
        EXPECT_EQ(after.c_iflag, before.c_iflag);
        EXPECT_EQ(after.c_oflag, before.c_oflag);
    }

    TempDir home;
    std::unique_ptr<PtyTerminal> terminal;
};

}  // namespace velmor::pty
