#include "ui/scroll_tag.h"
#include <stdexcept>

namespace velmor {

int ScrollTag(Console&, const ScrollTagOptions&, std::span<std::string>, int, std::span<int16_t>) { throw std::logic_error("not built yet"); }

}  // namespace velmor
