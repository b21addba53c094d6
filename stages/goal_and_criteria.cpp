#include "stages/stages.h"

namespace velmor {

void GoalAndCriteria(App&) {}

}  // namespace velmor
