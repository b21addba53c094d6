#pragma once
#include <span>
#include <string>

#include "ui/console.h"

namespace velmor {

// A read-only, scrolling view of items 1..count in rows topRow..bottomRow; returns on Esc.
void ListViewer(Console& con, std::span<const std::string> items, int count, int width, int topRow, int bottomRow,
                int leftColumn, int foreground, int background);

}  // namespace velmor
