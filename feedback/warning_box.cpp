#include "feedback/warning_box.h"
#include <stdexcept>

namespace velmor {

void WarningBox(Feedback&, const TextLines&) { throw std::logic_error("not built yet"); }

}  // namespace velmor
