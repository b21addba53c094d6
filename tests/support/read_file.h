#pragma once
#include <fstream>
#include <iterator>
#include <string>

namespace velmor::test {

// Every byte of a file, as the tests compare them; empty when the file cannot be read, which the
// test's own checks then report.
inline std::string ReadFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace velmor::test
