#pragma once
// The terminal probe (terminal_probe.cpp) running in a pseudo-terminal.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "pty_terminal.h"
#include "test_paths.h"

namespace velmor::pty {

class ProbeTest : public ::testing::Test {
protected:
    void startProbe(const std::string& term = "xterm-256color", const std::string& lang = "C.UTF-8", int rows = 25,
                    int columns = 80) {
        terminal = std::make_unique<PtyTerminal>(rows, columns);
        terminal->start({.arguments = {ProbeBinary()},
                         .environment = TestEnvironment(home.path(), term, lang),
                         .directory = home.path(),
                         .stderrFile = home.path() + "/stderr"});
        ASSERT_TRUE(terminal->waitUntilIdle()) << "the probe did not come to wait for a key";
    }

    // The keys the probe has shown on its last row, oldest first, as "c<code>" or "x<scan>".
    std::vector<std::string> keysShown(int row = 25) const {
        std::istringstream words(terminal->rowText(row));
        std::vector<std::string> out;
        for (std::string word; words >> word;) out.push_back(word);
        return out;
    }

    TempDir home;
    std::unique_ptr<PtyTerminal> terminal;
};

}  // namespace velmor::pty
