/*
 * Reads kernel counters for a running process from /proc: the CPU time summed over its threads'
 * schedstat files, and the VmHWM line of its status file.
 */
#include "process_stats.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace velmor::bench {

int64_t CpuNanos(pid_t pid) {
    int64_t total = 0;
    std::error_code ignored;
    // A missing process leaves the iterator empty, so the total is 0; the first field of each
    // schedstat file is that thread's time on the CPU, in nanoseconds.
    for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", ignored)) {
        std::ifstream in(task.path() / "schedstat");
        int64_t onCpu = 0;
        if (in >> onCpu) total += onCpu;
    }
    return total;
}

long PeakMemoryKb(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    // -1 when the status file cannot be read or has no VmHWM line.
    return -1;
}

}  // namespace velmor::bench
