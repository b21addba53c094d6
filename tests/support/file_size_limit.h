#pragma once
// Lets a test make every file write beyond `maxBytes` fail as on a full disk (the process's
// file size limit); the old limit returns when the object goes. The test's process meets the
// limit as Velmor's does: its main() lets such a write fail with EFBIG instead of raising
// SIGXFSZ, and so does this object while it lives (the terminal tests run the real program
// under a limit, with SIGXFSZ at its default).
#include <signal.h>

#include <cstdint>

namespace velmor::test {

class FileSizeLimit {
public:
    explicit FileSizeLimit(uint64_t maxBytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    uint64_t oldSoftLimit_;
    struct sigaction oldFileSize_ {};
    struct sigaction oldPipe_ {};
};

}  // namespace velmor::test
