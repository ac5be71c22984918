// One line per day of a month with its weekday, holiday mark and text,
// anniversaries, rokuyō and old-calendar date, for the --month tool (and for
// checking a holiday file from scripts).
#pragma once

#include "calendar/holiday_rule.h"

#include <QStringList>

// Lines "YYYY-MM-DD<TAB>weekday<TAB>mark<TAB>holiday<TAB>anniversaries<TAB>
// rokuyō<TAB>old-calendar date". MarkDays runs on the month with a week on
// either side, so that substitute and bridge holidays at the month's edges
// see their neighbours.
QStringList MonthListing(int year, int month, const HolidayCalendar& calendar);

// "閏二月一日" and the like; empty outside the lunar table.
QString LunarDateText(int year, int month, int day);
