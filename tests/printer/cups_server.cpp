#include "printer/cups_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <pwd.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>

#include "support/unix_socket.h"

namespace velmor::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// A job reaches the listener, and cupsd answers, within seconds on any machine; this only keeps
// a broken server from hanging the suite.
constexpr auto kGraceTime = 60s;
constexpr auto kStartPoll = 50ms;
constexpr const char* kCupsd = "/usr/sbin/cupsd";

// What the server, its queues and the tests' commands need, and the Debian package of each: a
// missing one fails the suite at once with its name rather than with a test's assertion.
struct Prerequisite {
    const char* path;
    const char* what;
    const char* package;
};
constexpr Prerequisite kPrerequisites[] = {
    {kCupsd, "cupsd", "cups-daemon"},
    {"/usr/share/cups/mime/mime.types", "CUPS's file types", "cups-daemon"},
    {"/usr/sbin/lpadmin", "the CUPS command lpadmin", "cups-client"},
    {"/usr/sbin/cupsdisable", "the CUPS command cupsdisable", "cups-client"},
    {"/usr/sbin/cupsreject", "the CUPS command cupsreject", "cups-client"},
    {"/usr/bin/lpstat", "the CUPS command lpstat", "cups-client"},
    {"/usr/lib/cups/backend/socket", "the CUPS backend socket", "cups"},
};

std::optional<std::string> MissingPrerequisite() {
    for (const auto& needed : kPrerequisites)
        if (access(needed.path, X_OK) != 0 && access(needed.path, R_OK) != 0)
            return std::string(needed.what) + " is missing (" + needed.path + "): install the package " +
                   needed.package;
    return std::nullopt;
}

std::optional<std::string> Environment(const char* name) {
    const char* value = getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
}

// The client side of libcups and the CUPS commands read their settings (client.conf,
// lpoptions, a default printer) from CUPS_SERVERROOT and the home folder: both point into the
// server's folder, so that nothing of the user's or the machine's reaches the tests.
const char* const kClientEnvironment[] = {"CUPS_SERVER", "CUPS_SERVERROOT", "HOME", "LPDEST", "PRINTER"};

}  // namespace

PrivateCupsd::PrivateCupsd() {
    if ((failure_ = MissingPrerequisite())) return;
    std::string pattern = (fs::temp_directory_path() / "velmor-cupsd-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        failure_ = "cannot make a temporary folder";
        return;
    }
    root_ = pattern;
    socket_ = (root_ / "cupsd.sock").string();
    for (const char* folder : {"spool", "cache", "state", "log", "home"}) fs::create_directory(root_ / folder);
    writeConfiguration();

    pid_t parent = getpid();
    pid_ = fork();
    if (pid_ == 0) {
        // Should the tests die, cupsd goes with them.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (getppid() != parent) _exit(1);
        int log = open((root_ / "log" / "cupsd.out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(log, STDOUT_FILENO);
        dup2(log, STDERR_FILENO);
        execl(kCupsd, kCupsd, "-f", "-c", (root_ / "cupsd.conf").c_str(), "-s", (root_ / "cups-files.conf").c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    for (const char* name : kClientEnvironment) savedEnvironment_.emplace_back(name, Environment(name));
    setenv("CUPS_SERVER", socket_.c_str(), 1);
    setenv("CUPS_SERVERROOT", root_.c_str(), 1);
    setenv("HOME", (root_ / "home").c_str(), 1);
    unsetenv("LPDEST");  // the default destination must come from the server
    unsetenv("PRINTER");
    auto deadline = std::chrono::steady_clock::now() + kGraceTime;
    while (!answering()) {
        int status = 0;
        if (pid_ < 0 || waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            failure_ = "cupsd stopped at once; see " + (root_ / "log").string();
            return;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            failure_ = "cupsd did not answer";
            return;
        }
        std::this_thread::sleep_for(kStartPoll);
    }
}

PrivateCupsd::~PrivateCupsd() {
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        int status = 0;
        waitpid(pid_, &status, 0);
    }
    for (const auto& [name, value] : savedEnvironment_) {
        if (value) setenv(name.c_str(), value->c_str(), 1);
        else unsetenv(name.c_str());
    }
    std::error_code ignored;
    if (!root_.empty() && !failure_) fs::remove_all(root_, ignored);  // a failed start keeps its log
}

void PrivateCupsd::writeConfiguration() const {
    // Anyone connecting may do anything: only this user can reach the socket's folder.
    std::ofstream(root_ / "cupsd.conf") << "Listen " << socket_ << "\n"
                                        << "LogLevel info\nBrowsing No\nWebInterface No\nDefaultAuthType None\n"
                                           "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                           "<Policy default>\n  JobPrivateAccess all\n  JobPrivateValues none\n"
                                           "  SubscriptionPrivateAccess all\n  SubscriptionPrivateValues none\n"
                                           "  <Limit All>\n    Order deny,allow\n  </Limit>\n"
                                           "</Policy>\n";
    std::ofstream files(root_ / "cups-files.conf");
    // cupsd refuses to run filters and backends as root: as root, they run as its default user.
    if (geteuid() != 0) {
        passwd* user = getpwuid(geteuid());
        std::string name = user ? user->pw_name : std::to_string(geteuid());
        group* primary = getgrgid(getegid());
        std::string group = primary ? primary->gr_name : name;
        files << "User " << name << "\nGroup " << group << "\nSystemGroup " << group << "\n";
    } else {
        files << "SystemGroup root\n";
    }
    files << "FileDevice Yes\n"
          << "ServerRoot " << root_.string() << "\n"
          << "StateDir " << (root_ / "state").string() << "\n"
          << "CacheDir " << (root_ / "cache").string() << "\n"
          << "RequestRoot " << (root_ / "spool").string() << "\n"
          << "TempDir " << (root_ / "spool").string() << "\n"
          << "AccessLog " << (root_ / "log" / "access_log").string() << "\n"
          << "ErrorLog " << (root_ / "log" / "error_log").string() << "\n"
          << "PageLog " << (root_ / "log" / "page_log").string() << "\n"
          << "ServerBin /usr/lib/cups\nDataDir /usr/share/cups\n";
}

bool PrivateCupsd::answering() { return UnixSocketAnswers(socket_); }

namespace {

// Owns the suite's server; gtest runs SetUp before the first test and TearDown after the last.
class CupsdEnvironment : public ::testing::Environment {
public:
    // A server that cannot start fails the suite here, in one line, and no test runs.
    void SetUp() override {
        server_.emplace();
        if (const auto& failed = server_->failed()) GTEST_FAIL() << "the tests' own cupsd: " << *failed;
    }
    void TearDown() override { server_.reset(); }
    const PrivateCupsd& server() const { return *server_; }

private:
    std::optional<PrivateCupsd> server_;
};

CupsdEnvironment* const kSuiteEnvironment =
    static_cast<CupsdEnvironment*>(::testing::AddGlobalTestEnvironment(new CupsdEnvironment));

}  // namespace

const PrivateCupsd& SuiteCupsd() { return kSuiteEnvironment->server(); }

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

LoopbackServer::LoopbackServer(std::function<void(int connection)> handle) : handle_(std::move(handle)) {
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

LoopbackServer::~LoopbackServer() {
    stopping_ = true;
    thread_.join();
    close(socket_);
}

void LoopbackServer::serve() {
    while (!stopping_) {
        pollfd waiting{socket_, POLLIN, 0};
        if (poll(&waiting, 1, 100) <= 0) continue;
        int connection = accept4(socket_, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0) continue;
        handle_(connection);
        close(connection);
    }
}

void ByteListener::receive(int connection) {
    std::string bytes;
    char chunk[4096];
    for (ssize_t got; (got = read(connection, chunk, sizeof chunk)) > 0;) bytes.append(chunk, static_cast<size_t>(got));
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(bytes));
    finished_.notify_all();
}

std::optional<std::string> ByteListener::nextJob() {
    std::unique_lock lock(mutex_);
    if (!finished_.wait_for(lock, kGraceTime, [this] { return !jobs_.empty(); })) return std::nullopt;
    std::string job = std::move(jobs_.front());
    jobs_.erase(jobs_.begin());
    return job;
}

void TricklingServer::serve(int connection) {
    std::optional<int> taken = trickleTo(connection);
    std::lock_guard lock(mutex_);
    if (!first_) first_ = taken;
    finished_.notify_all();
}

std::optional<int> TricklingServer::trickleTo(int connection) {
    // The request: everything until the client has been quiet a moment.
    char chunk[4096];
    for (pollfd request{connection, POLLIN, 0}; poll(&request, 1, 300) > 0;)
        if (read(connection, chunk, sizeof chunk) <= 0) return 0;
    // An answer of IPP 2.0, status successful, whose first attribute value says it is 32767
    // bytes long; then that value, a byte at a time.
    static const std::string kHead =
        std::string(
            "HTTP/1.1 200 OK\r\nContent-Type: application/ipp\r\n"
            "Content-Length: 40000\r\n\r\n") +
        std::string("\002\000\000\000\000\000\000\001\001\107\000\022attributes-charset\177\377", 32);
    if (send(connection, kHead.data(), kHead.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(kHead.size())) return 0;
    auto end = std::chrono::steady_clock::now() + kGraceTime;
    for (int sent = 0; std::chrono::steady_clock::now() < end;) {
        pollfd hangUp{connection, POLLRDHUP, 0};
        if (poll(&hangUp, 1, 100) != 0) return sent;  // the client shut or closed its end
        if (send(connection, "a", 1, MSG_NOSIGNAL) != 1) return sent;
        ++sent;
        trickling_ = true;
    }
    return std::nullopt;
}

std::optional<int> TricklingServer::bytesBeforeHangUp() {
    std::unique_lock lock(mutex_);
    finished_.wait_for(lock, kGraceTime + 10s, [this] { return first_.has_value(); });
    return first_ ? *first_ : std::nullopt;
}

Queue::Queue(const std::string& tag, const std::string& deviceUri, Kind kind)
    : name_("velmor-test-" + std::to_string(getpid()) + "-" + tag) {
    std::vector<std::string> command{"lpadmin", "-p", name_, "-E", "-v", deviceUri};
    if (kind == Kind::kTextDriver) {
        command.push_back("-P");
        command.push_back(VELMOR_PRINTER_TEST_DIR "/text_printer.ppd");
    }
    created_ = Run(command);
}

Queue::Queue(const std::string& tag, int port, Kind kind)
    : Queue(tag, "socket://127.0.0.1:" + std::to_string(port), kind) {}

Queue::~Queue() { Run({"lpadmin", "-x", name_}); }

bool Queue::disable() { return Run({"cupsdisable", name_}); }
bool Queue::reject() { return Run({"cupsreject", name_}); }
bool Queue::setOption(const std::string& nameAndValue) { return Run({"lpadmin", "-p", name_, "-o", nameAndValue}); }
bool Queue::makeDefault() { return Run({"lpadmin", "-d", name_}); }

}  // namespace velmor::test
