#pragma once
#include "ui/console.h"

namespace velmor {

// One step of a progress bar: `length` cells of the full block in white on red from
// (row, column), written straight into the cells (the console's cursor and colours stay),
// then a pause of 3 ticks, cut short by a key, so that the bar visibly grows.
void ProgressFill(Console& con, int row, int column, int length);

// The progress bar of the file dialogs. It opens as its empty track, `cells` light shade cells
// in white on red from (row, column), and stays so for a pause of 9 ticks before the work
// begins; each part of the work done then fills the next cells, and the full bar stays for a
// pause of 3 ticks. Every pause is cut short by a key.
class ProgressBar {
public:
    ProgressBar(Console& con, int row, int column, int cells);
    // The next `cells` cells filled, by ProgressFill.
    void fill(int cells);
    // The pause that shows the full bar.
    void finish();

private:
    Console& con_;
    int row_;
    int nextColumn_;  // the first cell not yet filled
};

}  // namespace velmor
