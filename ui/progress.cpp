#include "ui/progress.h"

#include <algorithm>
#include <string>

#include "ui/screen.h"

namespace velmor {

void ProgressFill(Console& con, int row, int column, int length) {
    constexpr char kFullBlock = static_cast<char>(219);
    constexpr int kStepTicks = 3;
    VideoPrint(con, std::string(std::max(length, 0), kFullBlock), row, column, kWarningAttribute);
    WaitTicks(con, kStepTicks);
}

}  // namespace velmor
