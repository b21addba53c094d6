#pragma once
// The look every stage screen shares: a blue screen wiped from the centre, and the block frame
// in red on blue around the whole screen.
#include "ui/screen.h"

namespace velmor {

// Yellow on blue, then the wipe: how every stage screen starts and ends.
inline void WipeToBlue(Console& con) {
    con.SetColor(14, 1);
    WipeScreen(con);
}

// The block frame over rows 1 to 25, columns 1 to 80, red on blue, without shadow.
inline void DrawStageBorder(Console& con) { DrawBox(con, 1, 1, 25, 80, 20, 5, 0); }

}  // namespace velmor
