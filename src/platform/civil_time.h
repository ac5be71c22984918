// Civil dates and wall-clock seconds.
//
// Every time in the program is a signed 64-bit count of whole seconds (alarms:
// minutes) since 1970-01-01 00:00:00 of a wall clock, with no time zone of its
// own. These functions convert between that count and calendar fields over the
// whole range the clock can show (years 1601 to 30800 and beyond), using the
// proleptic Gregorian calendar.
#pragma once

#include <cstdint>

namespace civil {

// Calendar fields of one wall-clock moment. The field names follow the
// platform's SYSTEMTIME so that code written against those fields reads alike.
struct SystemTime {
    int wYear = 1970;
    int wMonth = 1;         // 1..12
    int wDayOfWeek = 4;     // 0 Sunday .. 6 Saturday
    int wDay = 1;           // 1..31
    int wHour = 0;
    int wMinute = 0;
    int wSecond = 0;
    int wMilliseconds = 0;

    bool operator==(const SystemTime&) const = default;
};

// Seconds from 1601-01-01 to 1970-01-01 (the platform's FILETIME origin).
inline constexpr std::int64_t EpochOffset = 11644473600LL;
// The largest clock time, 30800-12-31 23:59:59, in seconds since 1970.
inline constexpr std::int64_t ClockLimit = 909818524799LL;

// Days since 1970-01-01 of a proleptic Gregorian date (month 1..12).
std::int64_t DaysFromCivil(std::int64_t year, int month, int day);
// The date of a day count since 1970-01-01.
void CivilFromDays(std::int64_t days, std::int64_t& year, int& month, int& day);
// 0 Sunday .. 6 Saturday.
int WeekdayFromDays(std::int64_t days);

bool IsLeapYear(std::int64_t year);
int DaysInMonth(std::int64_t year, int month);

// Seconds since 1970 of the given fields (wDayOfWeek and wMilliseconds ignored).
// Fields out of their range carry over as in ordinary arithmetic
// (month 13 is January of the next year, second 60 the next minute).
std::int64_t ToSeconds(const SystemTime& t);
std::int64_t ToSeconds(std::int64_t year, int month, int day, int hour = 0, int minute = 0, int second = 0);
// The fields of a second count, wDayOfWeek filled in, wMilliseconds 0.
SystemTime FromSeconds(std::int64_t seconds);

// Floor division and modulo (toward negative infinity), for day and minute arithmetic.
constexpr std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}
constexpr std::int64_t FloorMod(std::int64_t a, std::int64_t b) { return a - FloorDiv(a, b) * b; }

}  // namespace civil
