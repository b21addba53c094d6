#pragma once
// What the dialog tests share: a busy screen to open dialogs over, and the beeps heard.
#include <string>

#include "support/headless.h"
#include "ui/screen.h"

namespace velmor::test {

// Fills every cell with a character and attribute that differ from cell to cell, so that a
// dialog that restores one cell wrongly cannot go unnoticed.
template <class Host>
void FillScreenWithPattern(Headless<Host>& h) {
    for (int row = 1; row <= kRows; ++row)
        for (int column = 1; column <= kColumns; ++column) {
            h.app.machine.page.ch(row, column) = static_cast<uint8_t>('!' + (row * 7 + column) % 90);
            h.app.machine.page.attr(row, column) = static_cast<uint8_t>(1 + (row * 3 + column) % 254);
        }
}

// How many bad-key beeps (700 Hz then 880 Hz) were played.
template <class Host>
int BadKeyBeeps(const Headless<Host>& h) {
    int beeps = 0;
    const auto& tones = h.sound->tones;
    for (size_t i = 0; i + 1 < tones.size(); ++i)
        if (tones[i].frequency == 700 && tones[i + 1].frequency == 880) ++beeps;
    return beeps;
}

}  // namespace velmor::test
