#pragma once
// A PulseAudio server of the sound benchmark's own, with one null sink, and a recording of what
// that sink plays: nothing of the machine's own sound is used or changed.
#include <sys/types.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace velmor::bench {

using Clock = std::chrono::steady_clock;

constexpr int kRecordRate = 48000;

// Started in a folder of its own (its socket, its state), stopped with the object.
class PrivateSoundServer {
public:
    PrivateSoundServer();
    ~PrivateSoundServer();
    PrivateSoundServer(const PrivateSoundServer&) = delete;
    PrivateSoundServer& operator=(const PrivateSoundServer&) = delete;

    // PULSE_SERVER's value for the programs that play into it and record from it.
    std::string address() const { return "unix:" + folder_ + "/native"; }
    static constexpr const char* kSink = "velmor_bench";

private:
    std::string folder_;
    pid_t pid_ = -1;
};

// The sink's sound, as parec records it from the sink's monitor, one 16-bit sample a frame, with
// when each stretch of it arrived.
class SinkRecording {
public:
    explicit SinkRecording(const PrivateSoundServer& server);
    ~SinkRecording();
    SinkRecording(const SinkRecording&) = delete;
    SinkRecording& operator=(const SinkRecording&) = delete;

    // Returns once the sink's sound arrives (silence too); throws when it does not.
    void waitUntilRecording();
    // Ends the recording; the samples and their times stay.
    void stop();
    const std::vector<int16_t>& samples() const { return samples_; }
    // When the sample was played, as well as the arrivals tell (to within the recording's own
    // latency of a few milliseconds, the same for every sample).
    Clock::time_point timeOf(size_t sample) const;

private:
    void read();

    pid_t pid_ = -1;
    int fd_ = -1;
    std::mutex mutex_;
    std::condition_variable arrived_;
    std::vector<int16_t> samples_;
    struct Arrival {
        size_t samplesSoFar;
        Clock::time_point at;
    };
    std::vector<Arrival> arrivals_;
    std::thread reader_;
};

// Keeps every core busy at the normal priority until the object goes.
class BusyCores {
public:
    BusyCores();
    ~BusyCores();
    BusyCores(const BusyCores&) = delete;
    BusyCores& operator=(const BusyCores&) = delete;

private:
    std::vector<pid_t> pids_;
};

}  // namespace velmor::bench
