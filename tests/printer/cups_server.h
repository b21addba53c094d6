#pragma once
// A CUPS server of the printer tests' own: cupsd started as the current user in a temporary
// server root, listening only on a socket in that folder, reached through CUPS_SERVER, and
// stopped and removed with everything in it (its queues too) at the end. Its queues send their
// jobs to a socket on this machine, where a listener captures every byte.
#include <sys/types.h>

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace velmor::test {

class PrivateCupsd {
public:
    // Starts cupsd and points this process (and the commands it runs) at it; failed() says why
    // when it could not be started.
    PrivateCupsd();
    ~PrivateCupsd();
    PrivateCupsd(const PrivateCupsd&) = delete;
    PrivateCupsd& operator=(const PrivateCupsd&) = delete;

    const std::optional<std::string>& failed() const { return failure_; }
    const std::filesystem::path& root() const { return root_; }
    const std::string& socketPath() const { return socket_; }

private:
    void writeConfiguration() const;
    bool answering();

    std::filesystem::path root_;
    std::string socket_;
    pid_t pid_ = -1;
    std::optional<std::string> failure_;
    std::vector<std::pair<std::string, std::optional<std::string>>> savedEnvironment_;
};

// The suite's server, started before the first test and stopped after the last.
const PrivateCupsd& SuiteCupsd();

// Listens on 127.0.0.1 at a free port and hands each connection, one at a time, to `handle` on a
// thread of its own (closing it afterwards), until the object goes.
class LoopbackServer {
public:
    explicit LoopbackServer(std::function<void(int connection)> handle);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    int port() const { return port_; }

private:
    void serve();

    std::function<void(int connection)> handle_;
    int socket_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_ = false;
    std::thread thread_;
};

// Keeps the bytes of every connection once it closes.
class ByteListener {
public:
    int port() const { return server_.port(); }
    // The bytes of the next finished connection; none when nothing came within the grace time.
    std::optional<std::string> nextJob();

private:
    void receive(int connection);

    std::mutex mutex_;
    std::condition_variable finished_;
    std::vector<std::string> jobs_;
    LoopbackServer server_{[this](int connection) { receive(connection); }};  // last: it uses the others
};

// A server that answers every request with a valid header and then trickles the answer's body,
// a byte every tenth of a second, never finishing it (as a broken or hostile server might): no
// silence ever lasts long enough for a limit on silence. It notes how many bytes of the body the
// first connection took before the client hung up, and leaves each connection after the grace
// time.
class TricklingServer {
public:
    int port() const { return server_.port(); }
    // The first byte of a body has gone out.
    bool trickling() const { return trickling_.load(); }
    // The bytes of the body the first connection took before the client hung up; none when it
    // was still there at the grace time.
    std::optional<int> bytesBeforeHangUp();

private:
    void serve(int connection);
    // The bytes sent before the client hung up; none when it stayed until the grace time.
    std::optional<int> trickleTo(int connection);

    std::atomic<bool> trickling_ = false;
    std::mutex mutex_;
    std::condition_variable finished_;
    std::optional<std::optional<int>> first_;                               // set once the first connection has ended
    LoopbackServer server_{[this](int connection) { serve(connection); }};  // last: it uses the others
};

// A queue on the suite's server named after the process, removed when the object goes: raw
// (the bytes go to the device as they are), or with a driver, whose PPD takes plain text.
class Queue {
public:
    enum class Kind { kRaw, kTextDriver };
    Queue(const std::string& tag, const std::string& deviceUri, Kind kind = Kind::kRaw);
    Queue(const std::string& tag, int port, Kind kind = Kind::kRaw);
    ~Queue();
    Queue(const Queue&) = delete;
    Queue& operator=(const Queue&) = delete;

    const std::string& name() const { return name_; }
    bool created() const { return created_; }
    bool disable();
    bool reject();
    bool setOption(const std::string& nameAndValue);
    bool makeDefault();

private:
    std::string name_;
    bool created_ = false;
};

// Runs a command without a shell's help for the arguments; true when it exits with 0.
bool Run(const std::vector<std::string>& argv, std::string* output = nullptr);

}  // namespace velmor::test
