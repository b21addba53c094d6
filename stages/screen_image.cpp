#include "stages/screen_image.h"

namespace velmor {

std::optional<std::array<uint8_t, kScreenImageData>> ParseScreenImage(const std::vector<uint8_t>&) { return std::nullopt; }
bool ShowScreenImage(App&, const std::string&) { return false; }

}  // namespace velmor
