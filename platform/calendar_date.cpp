/*
 * Local date from the system clock; tm counts years from 1900 and months from zero.
 */
#include "platform/calendar_date.h"

#include <ctime>

namespace velmor {

CalendarDate LocalToday() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {.year = local.tm_year + 1900, .month = local.tm_mon + 1, .day = local.tm_mday};
}

}  // namespace velmor
