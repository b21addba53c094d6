// Today's date in words, for the report headings.
#include <gtest/gtest.h>

#include <regex>

#include "feedback/date_text.h"

namespace velmor {
namespace {

TEST(DateText, MonthInWordsDayWithoutLeadingZeroAndYear) {
    struct Case {
        const char* date;
        const char* words;
    };
    // Each row covers one month. The day loses its leading zero, a comma separates it from the
    // four-digit year, and the input is month-day-year with hyphens.
    for (auto c : {Case{"03-05-1993", "March 5, 1993"},
                   {"12-25-1992", "December 25, 1992"},
                   {"10-10-1995", "October 10, 1995"},
                   {"01-01-2000", "January 1, 2000"},
                   {"02-09-2024", "February 9, 2024"},
                   {"04-30-2031", "April 30, 2031"},
                   {"05-20-2001", "May 20, 2001"},
                   {"06-11-2002", "June 11, 2002"},
                   {"07-04-2003", "July 4, 2003"},
                   {"08-31-2004", "August 31, 2004"},
                   {"09-01-2005", "September 1, 2005"},
                   {"11-15-2006", "November 15, 2006"}})
        EXPECT_EQ(DateText(c.date), c.words) << c.date;
}

TEST(DateText, DigitsAreMonthDayYearWithLeadingZeros) {
    struct Case {
        CalendarDate date;
        const char* digits;
    };
    // CalendarDate lists year, month and day in that order, while the digits come out month first,
    // with month and day padded to two.
    for (auto c : {Case{{1993, 3, 5}, "03-05-1993"}, {{2026, 12, 31}, "12-31-2026"}, {{2000, 10, 1}, "10-01-2000"}})
        EXPECT_EQ(DateDigits(c.date), c.digits) << c.digits;
}

TEST(DateText, TodayIsTenCharactersMonthDayYearWithHyphens) {
    std::string today = DateDigits(LocalToday());
    // LocalToday depends on the clock, so only the shape is checked: months 01 to 12, days 01 to
    // 31, four year digits.
    EXPECT_TRUE(std::regex_match(today, std::regex(R"((0[1-9]|1[0-2])-(0[1-9]|[12][0-9]|3[01])-[0-9]{4})"))) << today;
    // The worded form must end in ", " plus the same four year digits, which are the characters
    // from index 6 on.
    EXPECT_NE(DateText(today).find(", " + today.substr(6)), std::string::npos);
}

}  // namespace
}  // namespace velmor
