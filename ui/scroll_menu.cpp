#include "ui/scroll_menu.h"
#include <stdexcept>

namespace velmor {

int ScrollMenu(Console&, ScrollMenuOptions&, std::span<std::string>, int) { throw std::logic_error("not built yet"); }

}  // namespace velmor
