#pragma once
// What the web page shows as text: the screen for screen readers (and tests), and the printed
// report for the browser's print dialog, both in UTF-8 with code page 437 as its own glyphs.
#include <string>
#include <string_view>

#include "platform/text_page.h"

namespace velmor {

// The 25 rows, each without its trailing blanks, one line each.
std::string ScreenText(const TextPage& page);

// The printed report's bytes as text for a monospace page: the printer's control bytes removed
// (PlainText), lines ending in LF.
std::string PrintedPageText(std::string_view printerBytes);

}  // namespace velmor
