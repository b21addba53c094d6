#include "ui/side_menu.h"
#include <stdexcept>

namespace velmor {

int SideMenu(Console&, const SideMenuOptions&) { throw std::logic_error("not built yet"); }

}  // namespace velmor
