#include "feedback/rating_range_box.h"
#include <stdexcept>

namespace velmor {

void RatingRangeBox(Feedback&) { throw std::logic_error("not built yet"); }

}  // namespace velmor
