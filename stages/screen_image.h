#pragma once
// The full-screen pictures (VELMOR1.SCR, VELMOR2.SCR): a 7-byte header and 4000 bytes of cells.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "stages/app.h"

namespace velmor {

constexpr size_t kScreenImageHeader = 7;
constexpr size_t kScreenImageData = 4000;
// The longest file that can be a picture: the PC's loader had room for one byte after the cells
// (where a DOS editor may have put its end-of-file mark). A longer file is not read at all.
constexpr size_t kScreenImageLargestFile = kScreenImageHeader + kScreenImageData + 1;

// The cells of a picture file's bytes, or nothing when they are not a whole picture (too short,
// or longer than a picture can be).
std::optional<std::array<uint8_t, kScreenImageData>> ParseScreenImage(const std::vector<uint8_t>& fileBytes);

// Loads the picture and reveals it from the centre outward. A missing, unreadable, short or too
// long file, or one that is not a plain file, is told in the warning box and the program goes on
// without it; returns whether it was shown.
bool ShowScreenImage(App& app, const std::string& fileName);

}  // namespace velmor
