#include "stages/stages.h"

namespace velmor {

void IdeaGeneration(App&) {}

}  // namespace velmor
