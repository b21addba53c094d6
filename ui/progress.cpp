/*
 * Draws the file dialogs' progress bar straight into the text cells in the warning attribute. The
 * constructor lays the light-shade track and pauses. Each fill paints the next run of full blocks
 * at nextColumn_ and advances it. finish pauses on the full bar.
 */
#include "ui/progress.h"

#include <algorithm>
#include <string>

#include "platform/cp437.h"
#include "ui/screen.h"

namespace velmor {
namespace {

constexpr int kStepTicks = 3;
constexpr int kTrackTicks = 9;
constexpr int kFullBarTicks = 3;

}  // namespace

void ProgressFill(Console& con, int row, int column, int length) {
    VideoPrint(con, Glyphs(std::max(length, 0), glyph::FullBlock), row, column, kWarningAttribute);
    WaitTicks(con, kStepTicks);
}

ProgressBar::ProgressBar(Console& con, int row, int column, int cells) : con_(con), row_(row), nextColumn_(column) {
    VideoPrint(con_, Glyphs(std::max(cells, 0), glyph::LightShade), row_, nextColumn_, kWarningAttribute);
    WaitTicks(con_, kTrackTicks);
}

void ProgressBar::fill(int cells) {
    ProgressFill(con_, row_, nextColumn_, cells);
    nextColumn_ += cells;
}

void ProgressBar::finish() { WaitTicks(con_, kFullBarTicks); }

}  // namespace velmor
