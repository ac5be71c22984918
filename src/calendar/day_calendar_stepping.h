// How the shown day of the day calendar moves: by days with the spin arrows,
// by days or (with Ctrl) by months with the mouse wheel, held by the wheel
// within the years of the old-calendar table.
#pragma once

#include "platform/civil_time.h"

// The wheel keeps the shown year within these.
inline constexpr int kDayCalendarFirstYear = 1900;
inline constexpr int kDayCalendarLastYear = 2050;

// `shown` moved by `days` (the spin arrows give -1 and +1). The result stays
// within 1601-01-01 .. 9999-12-31, the dates the calendar can name.
civil::SystemTime StepDayCalendarDays(const civil::SystemTime& shown, int days);

// One wheel notification: a positive delta goes one step back, a negative one
// a step forward, by a day or, with `byMonth`, a month (the day of the month
// kept, and lowered to the new month's last day where it has fewer). Then a
// year before 1900 becomes January 1900 and one after 2050 December 2050,
// keeping the day of the month. A zero delta changes nothing.
civil::SystemTime StepDayCalendarWheel(const civil::SystemTime& shown, int wheelDelta, bool byMonth);

// The date part of a clock time, with its day of the week and no time.
civil::SystemTime DayCalendarDate(const civil::SystemTime& t);
