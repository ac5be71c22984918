// Marks holidays and anniversaries on a run of consecutive days: named
// holidays first, then substitute and bridge holidays, then anniversaries.
// The calendar passes its 37-day grid, the day calendar a week around the
// shown day.
#pragma once

#include "calendar/holiday_rule.h"

#include <span>
#include <vector>

void MarkDays(std::span<CalendarDay> days, const HolidayCalendar& calendar);

// A run of `count` consecutive days starting at the given date (fields out of
// range carry over, so day 0 is the last day of the month before), with the
// dates and days of the week filled and no marks.
std::vector<CalendarDay> MakeDayRun(int year, int month, int day, int count);
