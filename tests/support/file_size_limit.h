#pragma once
// Lets a test make every file write beyond `maxBytes` fail as on a full disk (the process's
// file size limit); the old limit returns when the object goes.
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
    void (*oldHandler_)(int);
};

}  // namespace velmor::test
