#pragma once
// Glyphs the console font lacks, drawn by hand in an editable text:
//
//   glyph 1 ☺            a code page 437 byte (the character after it is a reminder)
//   ........             sixteen rows of eight pixels, '#' lit and '.' dark
//   ...
//
// Lines starting with '#' before a glyph, and blank lines, are comments.
#include <map>
#include <string_view>

#include "console_font.h"

namespace velmor::font {

// The glyphs by code page 437 byte. Throws FontError naming the line at fault.
std::map<int, Glyph> ParseSupplement(std::string_view text);

}  // namespace velmor::font
