#pragma once
// The full-screen picture files (VELMOR1.SCR, VELMOR2.SCR): the 7-byte header with which the PC
// saved a block of memory (here the colour text page), then the 4000 bytes of the page's cells.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/text_page.h"

namespace velmor {

constexpr size_t kScreenImageHeader = 7;
constexpr size_t kScreenImageData = 2 * kCells;  // character and attribute of every cell
// The longest file that can be a picture: the PC's loader had room for one byte after the cells
// (where a DOS editor may have put its end-of-file mark). A longer file is not read at all.
constexpr size_t kScreenImageLargestFile = kScreenImageHeader + kScreenImageData + 1;

using ScreenImageCells = std::array<uint8_t, kScreenImageData>;

// The cells of a picture file's bytes, or nothing when they are not a whole picture (too short,
// or longer than a picture can be).
std::optional<ScreenImageCells> ParseScreenImage(const std::vector<uint8_t>& fileBytes);

// The bytes of a picture file that holds the cells.
std::vector<uint8_t> ScreenImageFileBytes(const ScreenImageCells& cells);

// The cells of the picture file at `path`; nothing when it is missing, unreadable, not a plain
// file, or not a whole picture.
std::optional<ScreenImageCells> ReadScreenImage(const std::string& path);

}  // namespace velmor
