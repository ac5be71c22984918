// The texts of the tear-off day calendar for one shown date: the year and
// month header, the big day number, the weekday, the distance from today, the
// information lines (rokuyō, old-calendar date, holiday, anniversaries) and
// the tooltip. Logic only; the window lays them out and paints them.
#pragma once

#include "calendar/holiday_rule.h"
#include "platform/civil_time.h"

#include <QString>
#include <array>
#include <cstdint>

// DayInfoSetting bits that change the texts.
inline constexpr std::int32_t kDayInfoShowLunar = 0x100;
inline constexpr std::int32_t kDayInfoFiscalYear = 0x4000;

// Traditional month names 睦月 .. 師走 of a Gregorian month 1..12.
QString TraditionalMonthName(int month);

struct DayCalendarTexts {
    QString header;        // "2026年 2月\n令和8年 如月"
    QString day;           // "10"
    QString weekday;       // "火曜日"
    QString distance;      // "今\n日", "3\n日\n前"
    QString info;          // each item ends in a line break
    QString tooltipTitle;  // "2026年 2月 10日  "
    QString tooltip;       // the year in every begun era
    bool tooltipWarning = false;  // the shown date lies before today
    // The shown day's marks, for the window's colours.
    std::uint16_t holidayMark = 0;
    std::array<std::uint16_t, 3> anniversaries{};
};

// Builds the texts of `shown` (year, month, day used) seen from `today`.
// `fiscalStartMonth` is 1..12 (see FiscalStartMonth).
DayCalendarTexts BuildDayCalendarTexts(const civil::SystemTime& shown, const civil::SystemTime& today,
                                       std::int32_t dayInfoSetting, int fiscalStartMonth,
                                       const HolidayCalendar& calendar);
