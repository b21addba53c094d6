#pragma once
// What the kernel counts for a running process.
#include <sys/types.h>

#include <cstdint>

namespace velmor::bench {

// CPU time used so far by all the process's threads, in nanoseconds.
int64_t CpuNanos(pid_t pid);
// The most memory the process has held resident so far, in kB (VmHWM).
long PeakMemoryKb(pid_t pid);

}  // namespace velmor::bench
