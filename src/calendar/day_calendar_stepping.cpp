// Day calendar date steps.
#include "calendar/day_calendar_stepping.h"

#include <algorithm>

namespace {

// Moves dates by way of day numbers, which carry over month and year ends and give the new
// weekday. Results start from a fresh SystemTime, so the input's time of day is dropped.
civil::SystemTime FromDayNumber(std::int64_t days) {
    civil::SystemTime t;
    std::int64_t year = 0;
    civil::CivilFromDays(days, year, t.wMonth, t.wDay);
    t.wYear = static_cast<int>(year);
    t.wDayOfWeek = civil::WeekdayFromDays(days);
    return t;
}

std::int64_t DayNumber(const civil::SystemTime& t) { return civil::DaysFromCivil(t.wYear, t.wMonth, t.wDay); }

civil::SystemTime Make(int year, int month, int day) {
    // Lowers the day before conversion, or 31 January plus a month would run into March.
    day = std::clamp(day, 1, civil::DaysInMonth(year, month));
    return FromDayNumber(civil::DaysFromCivil(year, month, day));
}

}  // namespace

// The month is clamped first because Make looks up its length.
civil::SystemTime DayCalendarDate(const civil::SystemTime& t) { return Make(t.wYear, std::clamp(t.wMonth, 1, 12), t.wDay); }

civil::SystemTime StepDayCalendarDays(const civil::SystemTime& shown, int days) {
    static const std::int64_t first = civil::DaysFromCivil(1601, 1, 1);
    static const std::int64_t last = civil::DaysFromCivil(9999, 12, 31);
    return FromDayNumber(std::clamp(DayNumber(shown) + days, first, last));
}

civil::SystemTime StepDayCalendarWheel(const civil::SystemTime& shown, int wheelDelta, bool byMonth) {
    if (wheelDelta == 0) return DayCalendarDate(shown);
    const int step = wheelDelta > 0 ? -1 : 1;
    int year = shown.wYear, month = shown.wMonth, day = shown.wDay;
    if (byMonth) {
        month += step;
        // The step is one month, so a single carry is enough.
        if (month < 1) month = 12, --year;
        if (month > 12) month = 1, ++year;
    } else {
        const civil::SystemTime next = FromDayNumber(DayNumber(shown) + step);
        year = next.wYear, month = next.wMonth, day = next.wDay;
    }
    // Only year and month are reset: a day back from 1 January 1900 gives 31 December 1899, which
    // becomes 31 January 1900.
    if (year < kDayCalendarFirstYear) year = kDayCalendarFirstYear, month = 1;
    if (year > kDayCalendarLastYear) year = kDayCalendarLastYear, month = 12;
    return Make(year, month, day);
}
