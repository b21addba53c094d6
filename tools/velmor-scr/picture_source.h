#pragma once
// The editable source of a picture: a glyph layer, a colour layer and a legend.
//
//   [glyphs]      25 lines of up to 80 characters in UTF-8, drawn as code page 437
//   [colours]     25 lines of up to 80 legend keys, one per cell
//   [legend]      lines "KEY FOREGROUND BACKGROUND" (colours 0 to 15), and "default KEY"
//
// Short lines are padded with blanks (glyphs) and the default key (colours); '#' starts a
// comment line outside the layers.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/files/screen_image_file.h"

namespace velmor::picture {

// A mistake in a source, told with its line number.
struct SourceError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The 4000 bytes of the screen: character, attribute, cell after cell.
using Cells = ScreenImageCells;

Cells ParseSource(const std::string& text);
// The source of a screen, with a legend made of the attributes it uses.
std::string WriteSource(const Cells& cells);

// The cells of a picture file (platform/files/screen_image_file.h); throws SourceError when it
// is not one.
Cells CellsOfScrFile(const std::vector<uint8_t>& bytes);

}  // namespace velmor::picture
