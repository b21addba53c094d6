#include "ui/choose_box.h"
#include <stdexcept>

namespace velmor {

int ChooseBox(Console&, const ChooseBoxOptions&) { throw std::logic_error("not built yet"); }
void OkBox(Console&, const OkBoxOptions&) { throw std::logic_error("not built yet"); }

}  // namespace velmor
