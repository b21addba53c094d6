#pragma once
// A readable account of any help file, damaged ones included: its topics with their sizes and
// first lines, its index, and everything in it that the format does not allow.
#include <cstdint>
#include <span>
#include <string>

namespace velmor {

std::string DescribeHelpFile(std::span<const uint8_t> bytes);

}  // namespace velmor
