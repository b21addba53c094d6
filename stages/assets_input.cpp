#include "stages/stages.h"

namespace velmor {

void AssetsInput(App&) {}

}  // namespace velmor
