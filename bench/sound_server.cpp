/*
 * Starts the sound benchmark's helper processes. One is a pulseaudio daemon run from a fresh
 * temporary folder, with its own socket and a mono null sink. Another is a parec child whose raw
 * stream a reader thread turns into samples stamped with their arrival times. The rest are
 * spinning children, one per online core. Each object stops and reaps its children in its
 * destructor, and a SinkRecording needs its server to be running while it records.
 */
#include "sound_server.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "support/unix_socket.h"

namespace velmor::bench {
namespace {

namespace fs = std::filesystem;

// Runs the program with the environment's additions; its output goes to `output` (-1: nowhere).
pid_t Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& environment, int output) {
    pid_t pid = fork();
    if (pid != 0) return pid;
    for (const std::string& setting : environment) putenv(const_cast<char*>(setting.c_str()));
    // Stdin and stderr always go to /dev/null; stdout goes to the given descriptor, or to
    // /dev/null when it is negative.
    int quiet = open("/dev/null", O_RDWR);
    dup2(quiet, STDIN_FILENO);
    dup2(output >= 0 ? output : quiet, STDOUT_FILENO);
    dup2(quiet, STDERR_FILENO);
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    // Reached only when exec fails; 127 is the shell's usual status for a command that could not
    // be run.
    _exit(127);
}

// Non-positive ids are skipped, because kill with 0 or -1 would signal a whole group or every
// process.
void Stop(pid_t pid) {
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
}

}  // namespace

PrivateSoundServer::PrivateSoundServer() {
    std::string pattern = (fs::temp_directory_path() / "velmor-sound-XXXXXX").string();
    folder_ = mkdtemp(pattern.data());
    // Anonymous auth on a socket in the folder means a client needs only the socket path; the null
    // sink becomes the default.
    std::ofstream(folder_ + "/bench.pa") << "load-module module-native-protocol-unix socket=" << folder_
                                         << "/native auth-anonymous=1\n"
                                         << "load-module module-null-sink sink_name=" << kSink
                                         << " rate=48000 channels=1\n"
                                         << "set-default-sink " << kSink << "\n";
    // -n skips the default script, and the folder-based HOME, PULSE and XDG paths keep the user's
    // configuration and state out; exit-idle-time -1 keeps the daemon up between recordings.
    pid_ = Spawn({"pulseaudio", "-n", "-F", folder_ + "/bench.pa", "--daemonize=no", "--exit-idle-time=-1",
                  "--disallow-exit", "--use-pid-file=no"},
                 {"HOME=" + folder_, "PULSE_RUNTIME_PATH=" + folder_ + "/run", "PULSE_STATE_PATH=" + folder_ + "/state",
                  "XDG_CONFIG_HOME=" + folder_ + "/config", "DBUS_SESSION_BUS_ADDRESS=disabled:"},
                 -1);
    // Up to 100 polls 50 ms apart, so about five seconds.
    for (int tries = 0; tries < 100 && !test::UnixSocketAnswers(folder_ + "/native"); ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (!test::UnixSocketAnswers(folder_ + "/native")) {
        Stop(pid_);
        fs::remove_all(folder_);
        throw std::runtime_error("the private PulseAudio server did not start (is pulseaudio installed?)");
    }
}

PrivateSoundServer::~PrivateSoundServer() {
    Stop(pid_);
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
}

SinkRecording::SinkRecording(const PrivateSoundServer& server) {
    int pipeFds[2];
    // O_CLOEXEC keeps both ends out of exec'd programs; the copy that dup2 makes as parec's stdout
    // does not carry the flag, so parec can still write to it.
    if (pipe2(pipeFds, O_CLOEXEC) != 0) throw std::runtime_error("no pipe for the recording");
    pid_ = Spawn({"parec", "-d", std::string(PrivateSoundServer::kSink) + ".monitor", "--raw", "--format=s16le",
                  "--rate=" + std::to_string(kRecordRate), "--channels=1", "--latency-msec=5"},
                 {"PULSE_SERVER=" + server.address()}, pipeFds[1]);
    // With the parent's write end closed, read() sees end of file once parec exits.
    close(pipeFds[1]);
    fd_ = pipeFds[0];
    reader_ = std::thread([this] { read(); });
}

SinkRecording::~SinkRecording() { stop(); }

// parec is stopped first so that the pipe reaches end of file and the reader returns before the
// join; setting pid_ to -1 makes any later call, including the destructor's, do nothing.
void SinkRecording::stop() {
    if (pid_ <= 0) return;
    Stop(pid_);
    pid_ = -1;
    reader_.join();
    close(fd_);
}

void SinkRecording::read() {
    std::vector<char> chunk(4096);
    size_t carried = 0;  // a sample's first byte, read without its second
    // Example: with no byte carried and 4095 bytes read, 2047 samples are decoded, and the odd
    // byte moves to chunk[0] so the next read completes that sample.
    for (ssize_t got; (got = ::read(fd_, chunk.data() + carried, chunk.size() - carried)) > 0;) {
        Clock::time_point now = Clock::now();
        size_t bytes = carried + static_cast<size_t>(got);
        std::lock_guard lock(mutex_);
        for (size_t i = 0; i + 1 < bytes; i += 2)
            samples_.push_back(static_cast<int16_t>(static_cast<uint8_t>(chunk[i]) | (chunk[i + 1] << 8)));
        carried = bytes % 2;
        if (carried != 0) chunk[0] = chunk[bytes - 1];
        arrivals_.push_back({samples_.size(), now});
        arrived_.notify_all();
    }
}

void SinkRecording::waitUntilRecording() {
    std::unique_lock lock(mutex_);
    if (!arrived_.wait_for(lock, std::chrono::seconds(10), [this] { return !arrivals_.empty(); }))
        throw std::runtime_error("parec recorded nothing (is pulseaudio-utils installed?)");
}

// Dates a sample back from the read that delivered it: if a read returned at t with 4800 samples
// so far, sample 4320 was played 480 / 48000 s = 10 ms before t.
Clock::time_point SinkRecording::timeOf(size_t sample) const {
    auto arrival = std::find_if(arrivals_.begin(), arrivals_.end(),
                                [sample](const Arrival& a) { return a.samplesSoFar > sample; });
    // A sample beyond every arrival gets the last arrival's time, or the clock's epoch when
    // nothing has arrived.
    if (arrival == arrivals_.end()) return arrivals_.empty() ? Clock::time_point{} : arrivals_.back().at;
    auto early = std::chrono::duration<double>(static_cast<double>(arrival->samplesSoFar - sample) / kRecordRate);
    return arrival->at - std::chrono::duration_cast<Clock::duration>(early);
}

BusyCores::BusyCores() {
    long cores = sysconf(_SC_NPROCESSORS_ONLN);
    for (long core = 0; core < std::max(cores, 1L); ++core) {
        pid_t pid = fork();
        if (pid == 0) {
            prctl(PR_SET_PDEATHSIG, SIGKILL);  // never outlives the benchmark
            // The volatile counter keeps the loop from being optimised away.
            for (volatile unsigned long spin = 0;;) spin = spin + 1;
        }
        pids_.push_back(pid);
    }
}

BusyCores::~BusyCores() {
    // All the children are killed before any is waited for, so they stop together.
    for (pid_t pid : pids_) kill(pid, SIGKILL);
    for (pid_t pid : pids_) waitpid(pid, nullptr, 0);
}

}  // namespace velmor::bench
