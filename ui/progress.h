#pragma once
#include "ui/console.h"

namespace velmor {

// One step of a progress bar: `length` cells of the full block in white on red, then 3 ticks.
void ProgressFill(Console& con, int row, int column, int length);

}  // namespace velmor
