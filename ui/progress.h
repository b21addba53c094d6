#pragma once
#include "ui/console.h"

namespace velmor {

// One step of a progress bar: `length` cells of the full block in white on red from
// (row, column), written straight into the cells (the console's cursor and colours stay),
// then a pause of 3 ticks, cut short by a key, so that the bar visibly grows.
void ProgressFill(Console& con, int row, int column, int length);

}  // namespace velmor
