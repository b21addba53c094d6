/*
 * Starts helper programs for the display tests with fork and execve, reading each one's standard
 * output through a pipe. A Helper owns its child: the destructor ends it with SIGTERM and waits,
 * kill() uses SIGKILL. XServer is a Helper running Xvfb whose first output line is the display
 * number. RunClient runs a short X client to its end and returns its exit status.
 */
#include "x_server.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

namespace velmor::test {
namespace {

constexpr const char* kXvfb = "/usr/bin/Xvfb";
// The screen: large enough for the window at its smallest scale.
constexpr const char* kScreen = "1280x1024x24";
constexpr std::chrono::seconds kServerStart{30};

// Builds the null-terminated argv or envp array that execve expects; the pointers borrow the
// strings, so texts must outlive the array.
std::vector<char*> Pointers(const std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (const auto& text : texts) pointers.push_back(const_cast<char*>(text.c_str()));
    pointers.push_back(nullptr);
    return pointers;
}

}  // namespace

Helper::Helper(const std::vector<std::string>& arguments, const std::vector<std::string>& environment) {
    int pipe[2];
    // O_CLOEXEC keeps the pipe out of programs started later; dup2 in the child gives standard
    // output a copy without that flag.
    if (pipe2(pipe, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    pid_ = fork();
    if (pid_ < 0) throw std::runtime_error("fork failed");
    if (pid_ == 0) {
        dup2(pipe[1], STDOUT_FILENO);
        int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, STDERR_FILENO);
        execve(arguments[0].c_str(), Pointers(arguments).data(), Pointers(environment).data());
        _exit(127);
    }
    // The parent keeps only the read end, so a read returns end of file once the child's write end
    // is closed.
    close(pipe[1]);
    output_ = pipe[0];
}

Helper::~Helper() {
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    close(output_);
}

void Helper::kill() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
}

std::string Helper::nextLine(std::chrono::milliseconds timeout) {
    auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        // Lines already read are handed out first; one read can bring several lines or part of
        // one, and the rest waits in pending_.
        if (auto newline = pending_.find('\n'); newline != std::string::npos) {
            std::string line = pending_.substr(0, newline);
            pending_.erase(0, newline + 1);
            return line;
        }
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return "";
        pollfd input{output_, POLLIN, 0};
        if (poll(&input, 1, static_cast<int>(left.count())) < 0 && errno != EINTR) return "";
        char bytes[256];
        ssize_t got = read(output_, bytes, sizeof bytes);
        // End of file: the program closed its output or ended, so no further line can come.
        if (got == 0) return "";
        if (got > 0) pending_.append(bytes, static_cast<size_t>(got));
    }
}

int RunClient(const std::vector<std::string>& arguments, const std::vector<std::string>& environment) {
    pid_t pid = fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        execve(arguments[0].c_str(), Pointers(arguments).data(), Pointers(environment).data());
        _exit(127);
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool XServer::Installed() { return access(kXvfb, X_OK) == 0; }

// Xvfb finds a free display number itself and writes it to its standard output (-displayfd 1)
// once it takes connections.
XServer::XServer()
    : server_({kXvfb, "-displayfd", "1", "-nolisten", "tcp", "-screen", "0", kScreen}, {"PATH=/usr/bin:/bin"}) {
    // The display number comes as Xvfb's first line; an empty line means it ended or wrote nothing
    // within 30 seconds.
    std::string number = server_.nextLine(kServerStart);
    if (number.empty()) throw std::runtime_error("Xvfb did not start");
    display_ = ":" + number;
}

XServer::~XServer() = default;

}  // namespace velmor::test
