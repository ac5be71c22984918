// The text that describes a holiday rule or an anniversary in tooltips and in
// the day calendar: its name, when it falls and, with more detail, in which
// years it applies.
#pragma once

#include "calendar/holiday_rule.h"

#include <QString>

// Appends to `out` (never beyond outSize - 1 characters) the description of
// holiday rule `index` (isHoliday) or anniversary `index`, 0-based:
// optionally quoted ("..." for holidays, '...' for anniversaries), the name,
// the day for rules given by weekday or every month, "(自動計算)" for the
// equinoxes and solstices from detail 3, and the years from detail 2.
// An index outside the table appends nothing.
void DescribeRule(QString& out, int outSize, const HolidayCalendar& calendar, int index, bool isHoliday,
                  bool quoted, int detail);
