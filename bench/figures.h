#pragma once
// The figures measured for one program.
#include <optional>
#include <string>

namespace velmor::bench {

struct Figures {
    std::string program;
    double bytesPerMenuMove = 0;
    std::optional<double> bytesPerTypedCharacter;  // none where there is no edit field to type in
    double idleCpuPercent = 0;                     // of one core, over the idle period
    double peakMemoryMb = 0;
    double firstFrameMillis = 0;
};

constexpr int kIdleSeconds = 10;

}  // namespace velmor::bench
