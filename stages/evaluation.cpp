#include "stages/stages.h"

namespace velmor {

void Evaluation(App&) {}

}  // namespace velmor
