/*
 * Converts dates between the "MM-DD-YYYY" digit form and words. DateText pads its input to ten
 * characters, looks up the month by its first two characters in a fixed table, drops a leading
 * zero from the day and keeps the year as it stands. DateDigits formats a CalendarDate the other
 * way, with zero padding.
 */
#include "feedback/date_text.h"

#include <array>
#include <cstdio>

namespace velmor {
namespace {

struct MonthName {
    std::string_view number;
    std::string_view name;
};

constexpr std::array<MonthName, 12> kMonths{{{"01", "January"},
                                             {"02", "February"},
                                             {"03", "March"},
                                             {"04", "April"},
                                             {"05", "May"},
                                             {"06", "June"},
                                             {"07", "July"},
                                             {"08", "August"},
                                             {"09", "September"},
                                             {"10", "October"},
                                             {"11", "November"},
                                             {"12", "December"}}};

// Linear search of kMonths by exact text. An unknown pair such as "13" or "  " gives an empty
// view, so DateText's result then begins with the blank.
std::string_view MonthOf(std::string_view number) {
    for (const auto& month : kMonths)
        if (month.number == number) return month.name;
    return {};
}

}  // namespace

std::string DateText(const std::string& date) {
    std::string padded = date;
    padded.resize(10, ' ');  // a short text reads as blanks, never past its end
    std::string_view d = padded;
    // The day is read at positions 3 and 4, the month at 0 and 1 and the year at 6 to 9; the
    // separators at 2 and 5 are never checked.
    std::string_view day = d.substr(3, 2);
    if (day[0] == '0') day.remove_prefix(1);  // below 10: the leading zero is dropped
    return std::string(MonthOf(d.substr(0, 2))) + " " + std::string(day) + ", " + std::string(d.substr(6, 4));
}

std::string DateDigits(const CalendarDate& date) {
    char text[32];
    std::snprintf(text, sizeof text, "%02d-%02d-%04d", date.month, date.day, date.year);
    return text;
}

}  // namespace velmor
