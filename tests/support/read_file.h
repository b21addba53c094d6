#pragma once
#include <string>

#include "platform/files/files.h"

namespace velmor::test {

// Every byte of a file, as the tests compare them, read by the program's own reader; empty when
// the file cannot be read, which the test's own checks then report.
inline std::string ReadFileBytes(const std::string& path) { return ReadWholeFile(path).bytes.value_or(std::string()); }

}  // namespace velmor::test
