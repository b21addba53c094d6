#include "ui/progress.h"
#include <stdexcept>

namespace velmor {

void ProgressFill(Console&, int, int, int) { throw std::logic_error("not built yet"); }

}  // namespace velmor
