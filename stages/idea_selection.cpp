#include "stages/stages.h"

namespace velmor {

void IdeaSelection(App&) {}

}  // namespace velmor
