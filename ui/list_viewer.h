#pragma once
#include <span>
#include <string>

#include "ui/console.h"

namespace velmor {

// A read-only, scrolling view of items 1..count in rows topRow..bottomRow, each row exactly
// `width` characters from leftColumn in the given colours (set as the console's colours).
// Scrolls with Up, Down, PgUp, PgDn (Enter alike), Home and End, never past the last item;
// returns on Esc with the rows as last drawn and the cursor hidden. The list is not changed.
void ListViewer(Console& con, std::span<const std::string> items, int count, int width, int topRow, int bottomRow,
                int leftColumn, Colour foreground, Colour background);

}  // namespace velmor
