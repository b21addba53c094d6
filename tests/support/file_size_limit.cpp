/*
 * Lowers only the process's soft file size limit for the object's life, then puts back the saved
 * soft limit and the SIGXFSZ and SIGPIPE actions when it goes.
 */
#include "support/file_size_limit.h"

#include <sys/resource.h>

#include "platform/process_signals.h"

namespace velmor::test {

FileSizeLimit::FileSizeLimit(uint64_t maxBytes) {
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    oldSoftLimit_ = limit.rlim_cur;
    limit.rlim_cur = maxBytes;
    setrlimit(RLIMIT_FSIZE, &limit);
    // Saved before LetFailedWritesReturnErrors runs, so the destructor restores whatever actions
    // were in place before.
    sigaction(SIGXFSZ, nullptr, &oldFileSize_);
    sigaction(SIGPIPE, nullptr, &oldPipe_);
    LetFailedWritesReturnErrors();
}

FileSizeLimit::~FileSizeLimit() {
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = oldSoftLimit_;
    setrlimit(RLIMIT_FSIZE, &limit);
    sigaction(SIGXFSZ, &oldFileSize_, nullptr);
    sigaction(SIGPIPE, &oldPipe_, nullptr);
}

}  // namespace velmor::test
