#pragma once
#include <string>

namespace velmor {

// "MM-DD-YYYY" in words: "03-05-1993" gives "March 5, 1993".
std::string DateText(const std::string& date);
// Today's date from the system clock as "MM-DD-YYYY".
std::string TodayDateText();

}  // namespace velmor
