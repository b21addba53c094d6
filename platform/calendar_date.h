#pragma once
// A day of the calendar: what the reports print as today's date.
namespace velmor {

struct CalendarDate {
    int year = 0;
    int month = 0;  // 1-12
    int day = 0;    // 1-31
    bool operator==(const CalendarDate&) const = default;
};

// Today in the user's time zone, by the system clock.
CalendarDate LocalToday();

}  // namespace velmor
