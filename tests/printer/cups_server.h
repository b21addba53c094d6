#pragma once
// A real CUPS server for the printer tests: started when it is not running, with raw queues
// whose device is a socket on this machine, where a listener captures every byte a job sends.
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace velmor::test {

// Why the CUPS tests cannot run here; none when a server is up and may be administered.
std::optional<std::string> CupsUnavailable();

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

// A raw queue named after the process, removed when the object goes.
class RawQueue {
public:
    explicit RawQueue(const std::string& tag, int port);
    ~RawQueue();
    RawQueue(const RawQueue&) = delete;
    RawQueue& operator=(const RawQueue&) = delete;

    const std::string& name() const { return name_; }
    bool disable();
    bool reject();
    // Makes it the server's default destination until the object goes.
    bool makeDefault();

private:
    std::string name_;
    std::string oldDefault_;
    bool wasDefaultChanged_ = false;
};

// Runs a command without a shell's help for the arguments; true when it exits with 0.
bool Run(const std::vector<std::string>& argv, std::string* output = nullptr);

}  // namespace velmor::test
