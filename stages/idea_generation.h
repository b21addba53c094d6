#pragma once
// The idea generation's own pieces, beside IdeaGeneration itself (stages/stages.h).
#include "stages/run/app.h"

namespace velmor {

// The bar at the left edge: one filled row for every 10 ideas, from row 22 up to row 3 at 200,
// and the count below it.
void IdeaBar(App& app, int count);

}  // namespace velmor
