#pragma once
#include <span>
#include <string>

#include "ui/console.h"
#include "ui/screen.h"

namespace velmor {

// Which list the entry stages show when the user types "LIST" or "L".
enum class ListKind { Tangibles, Intangibles, Ideas };

// Opens the list window on the stages' save buffer (black on light grey, double frame, shadow),
// draws its title, lines and key line, lets the user browse items 1..count with the list
// viewer until Esc, and closes the window again, which restores the screen under it.
// The console's colours are left at the viewer's black on light grey, the cursor hidden.
void ListWindow(Console& con, SaveBuffer& saveBuffer, ListKind kind, std::span<const std::string> items, int count);

}  // namespace velmor
