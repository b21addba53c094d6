#pragma once
// The figures measured for one program.
#include <optional>
#include <string>

namespace velmor::bench {

struct Figures {
    std::string program;
    double bytesPerMenuMove = 0;  // Velmor: with the terminal's own palette
    // Velmor with the PC's palette, as the nearest of 256 colours and as 24-bit colour.
    std::optional<double> bytesPerMenuMoveVga256;
    std::optional<double> bytesPerMenuMoveVgaDirect;
    std::optional<double> bytesPerTypedCharacter;  // none where there is no edit field to type in
    double idleCpuPercent = 0;                     // of one core, over the idle period
    double peakMemoryMb = 0;
    double firstFrameMillis = 0;
};

constexpr int kIdleSeconds = 10;

}  // namespace velmor::bench
