#pragma once
#include <string>

#include "platform/calendar_date.h"

namespace velmor {

// "MM-DD-YYYY" in words: "03-05-1993" gives "March 5, 1993".
std::string DateText(const std::string& date);
// The date as "MM-DD-YYYY": 5 March 1993 gives "03-05-1993".
std::string DateDigits(const CalendarDate& date);

}  // namespace velmor
