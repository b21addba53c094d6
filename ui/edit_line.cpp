#include "ui/edit_line.h"
#include <stdexcept>

namespace velmor {

void EditLine(Console&, std::string&, int) { throw std::logic_error("not built yet"); }

}  // namespace velmor
