#pragma once
// A CUPS server of the printer tests' own: cupsd started as the current user in a temporary
// server root, listening only on a socket in that folder, reached through CUPS_SERVER, and
// stopped and removed with everything in it (its queues too) at the end. Its queues send their
// jobs to a socket on this machine, where a listener captures every byte.
#include <sys/types.h>

#include <atomic>
#include <condition_variable>
#include <filesystem>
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

// Listens on 127.0.0.1 at a free port and keeps the bytes of every connection once it closes.
class ByteListener {
public:
    ByteListener();
    ~ByteListener();
    ByteListener(const ByteListener&) = delete;
    ByteListener& operator=(const ByteListener&) = delete;

    int port() const { return port_; }
    // The bytes of the next finished connection; none when nothing came within the grace time.
    std::optional<std::string> nextJob();

private:
    void serve();

    int socket_ = -1;
    int port_ = 0;
    bool stopping_ = false;
    std::mutex mutex_;
    std::condition_variable finished_;
    std::vector<std::string> jobs_;
    std::thread thread_;
};

// A server that answers every request with a valid header and then trickles the answer's body,
// a byte every tenth of a second, never finishing it (as a broken or hostile server might): no
// silence ever lasts long enough for a limit on silence. It notes how many bytes of the body the
// first connection took before the client hung up, and leaves each connection after the grace
// time.
class TricklingServer {
public:
    TricklingServer();
    ~TricklingServer();
    TricklingServer(const TricklingServer&) = delete;
    TricklingServer& operator=(const TricklingServer&) = delete;

    int port() const { return port_; }
    // The first byte of a body has gone out.
    bool trickling() const { return trickling_.load(); }
    // The bytes of the body the first connection took before the client hung up; none when it
    // was still there at the grace time.
    std::optional<int> bytesBeforeHangUp();

private:
    void serve();
    // The bytes sent before the client hung up; none when it stayed until the grace time.
    std::optional<int> trickleTo(int connection);

    int socket_ = -1;
    int port_ = 0;
    std::atomic<bool> trickling_ = false;
    bool stopping_ = false;
    std::mutex mutex_;
    std::condition_variable finished_;
    std::optional<std::optional<int>> first_;  // set once the first connection has ended
    std::thread thread_;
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
