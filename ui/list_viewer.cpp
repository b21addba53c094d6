#include "ui/list_viewer.h"
#include <stdexcept>

namespace velmor {

void ListViewer(Console&, std::span<const std::string>, int, int, int, int, int, int, int) { throw std::logic_error("not built yet"); }

}  // namespace velmor
