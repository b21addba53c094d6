#pragma once
#include <span>
#include <string>

#include "ui/console.h"

namespace velmor {

// Where the viewer shows its rows, and in which colours.
struct ListViewerOptions {
    int width = 0;  // characters of every row
    int topRow = 0;
    int bottomRow = 0;
    int leftColumn = 0;
    Colour foreground = Colour::Black;
    Colour background = Colour::LightGrey;
};

// A read-only, scrolling view of items 1..count in rows topRow..bottomRow, each row exactly
// `width` characters from leftColumn in the given colours (set as the console's colours).
// Scrolls with Up, Down, PgUp, PgDn (Enter alike), Home and End, never past the last item;
// returns on Esc with the rows as last drawn and the cursor hidden. The list is not changed.
void ListViewer(Console& con, std::span<const std::string> items, int count, const ListViewerOptions& options);

}  // namespace velmor
