/*
 * Converts between calendar fields and counts of days or seconds by integer arithmetic alone,
 * without loops over years. DaysFromCivil and CivilFromDays are each other's inverse and carry the
 * calendar rules; ToSeconds and FromSeconds add the time of day to them at 86400 seconds a day.
 * Division rounds down wherever a count may be negative, so moments before 1970 need no special
 * case.
 */
#include "platform/civil_time.h"

namespace civil {

// Howard Hinnant's days_from_civil and civil_from_days, on 64-bit counts.
std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
    // The year is counted from March, which puts the leap day at its very end; January and
    // February belong to the year before.
    y -= m <= 2;
    const std::int64_t era = FloorDiv(y, 400);
    const std::int64_t yoe = y - era * 400;
    const std::int64_t mp = (m + 9) % 12;
    // (153 * mp + 2) / 5 is the number of days before month mp, March being 0: 31 for April, 61
    // for May.
    const std::int64_t doy = (153 * mp + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 400 years have 146097 days, and 719468 days lie between 0000-03-01 and 1970-01-01. For
    // 1970-01-01 era is 4 and doe 135080, and 584388 + 135080 - 719468 gives 0.
    return era * 146097 + doe - 719468;
}

void CivilFromDays(std::int64_t z, std::int64_t& year, int& month, int& day) {
    z += 719468;
    const std::int64_t era = FloorDiv(z, 146097);
    const std::int64_t doe = z - era * 146097;
    // Takes the leap days out before dividing by 365. On the last day of an era, 146096, this is
    // 145999 / 365 = 399, where a plain division would give 400.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t y = yoe + era * 400;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = y + (month <= 2);
}

// Day 0 was a Thursday, hence the 4; day -5 gives FloorMod(-1, 7) = 6, a Saturday.
int WeekdayFromDays(std::int64_t days) { return static_cast<int>(FloorMod(days + 4, 7)); }

bool IsLeapYear(std::int64_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(std::int64_t year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

std::int64_t ToSeconds(std::int64_t year, int month, int day, int hour, int minute, int second) {
    // Normalise the month first so that day arithmetic starts from a real month.
    const std::int64_t m0 = static_cast<std::int64_t>(month) - 1;
    year += FloorDiv(m0, 12);
    const int m = static_cast<int>(FloorMod(m0, 12)) + 1;
    // Counting from the 1st lets any day carry over: 30 February 2024 is 1 February plus 29 days,
    // 1 March.
    const std::int64_t days = DaysFromCivil(year, m, 1) + (day - 1);
    return days * 86400 + static_cast<std::int64_t>(hour) * 3600 + static_cast<std::int64_t>(minute) * 60 + second;
}

std::int64_t ToSeconds(const SystemTime& t) {
    return ToSeconds(t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond);
}

SystemTime FromSeconds(std::int64_t seconds) {
    const std::int64_t days = FloorDiv(seconds, 86400);
    // Never negative, as days was rounded down: -1 second is day -1 with 86399 left, 23:59:59.
    const std::int64_t rest = seconds - days * 86400;
    SystemTime t;
    std::int64_t y;
    CivilFromDays(days, y, t.wMonth, t.wDay);
    t.wYear = static_cast<int>(y);
    t.wDayOfWeek = WeekdayFromDays(days);
    t.wHour = static_cast<int>(rest / 3600);
    t.wMinute = static_cast<int>(rest / 60 % 60);
    t.wSecond = static_cast<int>(rest % 60);
    t.wMilliseconds = 0;
    return t;
}

}  // namespace civil
