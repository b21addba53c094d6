#pragma once
#include <span>
#include <string>

#include "ui/console.h"
#include "ui/screen.h"

namespace velmor {

// The pick list (session files to load).
struct ScrollMenuOptions {
    std::string listTitle;  // padded in place with blanks on both sides to centre it
    int top = 3;
    int left = 39;
    int visibleRows = 7;  // lowered to the entry count when larger (written back)
    int width = 16;       // frame included
    Colour listFg = Colour::White;
    Colour listBg = Colour::Red;
    Colour barFg = Colour::Black;
    Colour barBg = Colour::LightGrey;
    Colour titleFg = Colour::White;
    Shadow listShadow = Shadow::Cast;
    BadKey listBeep = BadKey::Beep;
};

// Opens the list over the screen on a save buffer of its own and restores the screen when it
// closes. Up, Down, PgUp, PgDn, Home and End move the bar (no wrap-around); Enter picks.
// `entries` is numbered from 1; entries come back without leading and trailing blanks.
// Returns the entry picked, 0 for Esc (and 0 at once for an empty list).
int ScrollMenu(Console& con, ScrollMenuOptions& options, std::span<std::string> entries, int entryCount);

}  // namespace velmor
