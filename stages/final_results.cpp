#include "stages/stages.h"

namespace velmor {

void FinalResults(App&) {}

}  // namespace velmor
