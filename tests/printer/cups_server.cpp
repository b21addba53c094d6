#include "printer/cups_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

namespace velmor::test {
namespace {

using namespace std::chrono_literals;

// A job reaches the listener within seconds on any machine; this only keeps a broken server
// from hanging the suite.
constexpr auto kGraceTime = 60s;

// lpstat -r succeeds either way; only its words tell whether cupsd answers.
bool SchedulerRunning() {
    std::string answer;
    return Run({"lpstat", "-r"}, &answer) && answer.rfind("scheduler is running", 0) == 0;
}

bool StartScheduler() {
    mkdir("/run/cups", 0755);
    if (!Run({"/usr/sbin/cupsd"})) return false;
    for (int attempt = 0; attempt < 300; ++attempt) {
        if (SchedulerRunning()) return true;
        std::this_thread::sleep_for(100ms);
    }
    return false;
}

}  // namespace

bool Run(const std::vector<std::string>& argv, std::string* output) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return false;
    pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
        dup2(pipeFds[1], STDOUT_FILENO);
        dup2(pipeFds[1], STDERR_FILENO);
        close(pipeFds[0]);
        close(pipeFds[1]);
        std::vector<char*> args;
        for (const auto& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
        args.push_back(nullptr);
        execvp(args[0], args.data());
        _exit(127);
    }
    close(pipeFds[1]);
    std::string text;
    char chunk[512];
    for (ssize_t got; (got = read(pipeFds[0], chunk, sizeof chunk)) > 0;) text.append(chunk, static_cast<size_t>(got));
    close(pipeFds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (output) *output = text;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::optional<std::string> CupsUnavailable() {
    if (access("/usr/sbin/cupsd", X_OK) != 0 || access("/usr/sbin/lpadmin", X_OK) != 0)
        return "CUPS is not installed (Debian packages cups and cups-client)";
    if (geteuid() != 0) return "not root: these tests start cupsd and add printer queues, which needs root";
    if (!SchedulerRunning() && !StartScheduler()) return "cupsd could not be started";
    return std::nullopt;
}

ByteListener::ByteListener() {
    socket_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    listen(socket_, 4);
    getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { serve(); });
}

ByteListener::~ByteListener() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    thread_.join();
    close(socket_);
}

void ByteListener::serve() {
    for (;;) {
        {
            std::lock_guard lock(mutex_);
            if (stopping_) return;
        }
        pollfd waiting{socket_, POLLIN, 0};
        if (poll(&waiting, 1, 100) <= 0) continue;
        int connection = accept4(socket_, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0) continue;
        std::string bytes;
        char chunk[4096];
        for (ssize_t got; (got = read(connection, chunk, sizeof chunk)) > 0;)
            bytes.append(chunk, static_cast<size_t>(got));
        close(connection);
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(bytes));
        finished_.notify_all();
    }
}

std::optional<std::string> ByteListener::nextJob() {
    std::unique_lock lock(mutex_);
    if (!finished_.wait_for(lock, kGraceTime, [this] { return !jobs_.empty(); })) return std::nullopt;
    std::string job = std::move(jobs_.front());
    jobs_.erase(jobs_.begin());
    return job;
}

RawQueue::RawQueue(const std::string& tag, int port)
    : name_("velmor-test-" + std::to_string(getpid()) + "-" + tag) {
    Run({"lpadmin", "-p", name_, "-E", "-v", "socket://127.0.0.1:" + std::to_string(port)});
}

RawQueue::~RawQueue() {
    Run({"lpadmin", "-x", name_});
    if (wasDefaultChanged_ && !oldDefault_.empty()) Run({"lpadmin", "-d", oldDefault_});
}

bool RawQueue::disable() { return Run({"cupsdisable", name_}); }
bool RawQueue::reject() { return Run({"cupsreject", name_}); }

bool RawQueue::makeDefault() {
    std::string answer;
    // "system default destination: NAME", or "no system default destination".
    if (Run({"lpstat", "-d"}, &answer)) {
        auto colon = answer.find(": ");
        if (colon != std::string::npos) oldDefault_ = answer.substr(colon + 2, answer.find('\n') - colon - 2);
    }
    wasDefaultChanged_ = true;
    return Run({"lpadmin", "-d", name_});
}

}  // namespace velmor::test
