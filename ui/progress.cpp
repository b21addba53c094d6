#include "ui/progress.h"

#include <algorithm>
#include <string>

#include "platform/cp437.h"
#include "ui/screen.h"

namespace velmor {

void ProgressFill(Console& con, int row, int column, int length) {
    constexpr int kStepTicks = 3;
    VideoPrint(con, Glyphs(std::max(length, 0), glyph::FullBlock), row, column, kWarningAttribute);
    WaitTicks(con, kStepTicks);
}

}  // namespace velmor
