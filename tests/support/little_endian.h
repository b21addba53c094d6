#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace velmor::test {

// Writes a number into a file image the way the help file stores it, low byte first: the tests
// damage or rewrite a file's fields with these.
inline void Put16(std::vector<uint8_t>& bytes, size_t at, uint16_t value) {
    bytes[at] = static_cast<uint8_t>(value & 0xFF);
    bytes[at + 1] = static_cast<uint8_t>(value >> 8);
}

inline void Put32(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
    Put16(bytes, at, static_cast<uint16_t>(value & 0xFFFF));
    Put16(bytes, at + 2, static_cast<uint16_t>(value >> 16));
}

}  // namespace velmor::test
