#include "stages/stages.h"

namespace velmor {

void PrintReport(App&) {}

}  // namespace velmor
