#pragma once
// The look every stage screen shares: a blue screen wiped from the centre, and the block frame
// in red on blue around the whole screen.
#include "ui/screen.h"

namespace velmor {

// The stage screens' text, boxes and fields: yellow on blue.
constexpr Colour kStageForeground = Colour::Yellow;
constexpr Colour kStageBackground = Colour::Blue;
constexpr uint8_t kStageAttribute = Attribute(kStageForeground, kStageBackground);

// Yellow on blue, then the wipe: how every stage screen starts and ends.
inline void WipeToBlue(Console& con) {
    con.SetColor(kStageForeground, kStageBackground);
    WipeScreen(con);
}

// The block frame over rows 1 to 25, columns 1 to 80, red on blue, without shadow.
inline void DrawStageBorder(Console& con) {
    DrawBox(con, Box{1, 1, 25, 80}, Attribute(Colour::Red, Colour::Blue), Frame::Block, Shadow::None);
}

}  // namespace velmor
