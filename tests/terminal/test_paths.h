#pragma once
// Where the programs under test are; the build sets them.
#include <string>

namespace velmor::pty {
inline std::string VelmorBinary() { return VELMOR_BINARY; }
inline std::string ProbeBinary() { return VELMOR_PROBE_BINARY; }
}  // namespace velmor::pty
