#include "feedback/praise.h"
#include <stdexcept>

namespace velmor {

void PraiseMilestone(Feedback&, const std::string&, int) { throw std::logic_error("not built yet"); }
void ShowPraise(Feedback&, const std::string&, int) { throw std::logic_error("not built yet"); }
void NoticeBox(Feedback&, const TextLines&) { throw std::logic_error("not built yet"); }
void MaximumIdeasNotice(Feedback&) { throw std::logic_error("not built yet"); }

}  // namespace velmor
