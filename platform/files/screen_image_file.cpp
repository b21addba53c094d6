#include "platform/files/screen_image_file.h"

#include <algorithm>

#include "platform/files/files.h"

namespace velmor {
namespace {

// The header: a saved block's mark, the segment and offset it came from (the colour text page)
// and its length, each word low byte first.
constexpr uint8_t kSavedBlockMark = 0xFD;
constexpr uint16_t kTextPageSegment = 0xB800;
constexpr uint16_t kTextPageOffset = 0;

void AppendWord(std::vector<uint8_t>& bytes, uint16_t word) {
    bytes.push_back(static_cast<uint8_t>(word & 0xFF));
    bytes.push_back(static_cast<uint8_t>(word >> 8));
}

}  // namespace

std::optional<ScreenImageCells> ParseScreenImage(const std::vector<uint8_t>& fileBytes) {
    // The header's length word is not trusted: the loader always takes 4000 bytes, and a file
    // that does not hold them is not a picture.
    if (fileBytes.size() < kScreenImageHeader + kScreenImageData || fileBytes.size() > kScreenImageLargestFile)
        return std::nullopt;
    ScreenImageCells cells{};
    std::copy_n(fileBytes.begin() + kScreenImageHeader, kScreenImageData, cells.begin());
    return cells;
}

std::vector<uint8_t> ScreenImageFileBytes(const ScreenImageCells& cells) {
    std::vector<uint8_t> bytes{kSavedBlockMark};
    AppendWord(bytes, kTextPageSegment);
    AppendWord(bytes, kTextPageOffset);
    AppendWord(bytes, static_cast<uint16_t>(kScreenImageData));
    bytes.insert(bytes.end(), cells.begin(), cells.end());
    return bytes;
}

std::optional<ScreenImageCells> ReadScreenImage(const std::string& path) {
    FileContents contents = ReadWholeFile(path, kScreenImageLargestFile);
    if (!contents.bytes) return std::nullopt;
    return ParseScreenImage(std::vector<uint8_t>(contents.bytes->begin(), contents.bytes->end()));
}

}  // namespace velmor
