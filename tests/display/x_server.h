#pragma once
// An X server of the test's own (Xvfb, on a display number it finds free), and the X clients a
// test runs on it, each stopped when its object ends. Nothing of the machine's own display is
// used.
#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace velmor::test {

// A program the test runs beside the one under test, whose standard output it reads line by
// line.
class Helper {
public:
    Helper(const std::vector<std::string>& arguments, const std::vector<std::string>& environment);
    ~Helper();
    Helper(const Helper&) = delete;
    Helper& operator=(const Helper&) = delete;

    // Waits for the next line the program writes; empty at the timeout or its end.
    std::string nextLine(std::chrono::milliseconds timeout);
    // Ends the program at once (SIGKILL).
    void kill();

private:
    pid_t pid_ = -1;
    int output_ = -1;
    std::string pending_;
};

// Runs an X client (xdotool, say) to its end; its exit status, or -1 when it cannot be run.
int RunClient(const std::vector<std::string>& arguments, const std::vector<std::string>& environment);

class XServer {
public:
    // Whether Xvfb is installed; without it the tests cannot run.
    static bool Installed();

    XServer();
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    // ":N", for DISPLAY.
    const std::string& display() const { return display_; }
    // Kills the server, as a crashed server or a closed remote session goes.
    void kill() { server_.kill(); }

private:
    Helper server_;
    std::string display_;
};

}  // namespace velmor::test
