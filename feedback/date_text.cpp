#include "feedback/date_text.h"
#include <stdexcept>

namespace velmor {

std::string DateText(const std::string&) { throw std::logic_error("not built yet"); }
std::string TodayDateText() { throw std::logic_error("not built yet"); }

}  // namespace velmor
