// The texts of the calendar window's tooltips: for each day cell the title
// (date, weekday, rokuyō, distance from today) and the body (era year, the
// day's holiday and anniversaries, "---" and the alarms due that day by time),
// and for each month header the year in every begun era. The alarms come in
// as plain records so that this stays apart from the alarm model.
#pragma once

#include "calendar/calendar_month.h"

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

// One alarm as the calendar lists it.
struct CalendarAlarm {
    std::int64_t minutes = 0;   // next ring, minutes since 1970 on the computer's wall clock
    bool zoned = false;         // set in a world-clock zone: shown with "@"
    QString message;            // the whole message text
};

inline constexpr int kCalendarTipCapacity = 4000;

// Keeps the alarms that ring in [firstMinute, endMinute) and sorts them by
// time (alarms at the same minute keep their table order).
void KeepAlarmsInRange(std::vector<CalendarAlarm>& alarms, std::int64_t firstMinute, std::int64_t endMinute);

// One alarm line: " 午前7:05  起床", " 19:05@ London call" (24-hour form), the
// first line of the message shown up to 30 characters, "..." after a longer one.
QString AlarmTipLine(const CalendarAlarm& alarm, bool use24h);

struct TipOptions {
    std::int32_t calDisp = 0;
    int fiscalStartMonth = 4;
    bool use24h = false;
};

// The tooltips of one month's cells, with each cell's alarm count for the strip.
struct MonthTips {
    std::array<QString, kCalendarCells> text;
    std::array<int, kCalendarCells> alarmCount{};
    QString header;   // the header's tooltip text
};

// `alarms` sorted by time (KeepAlarmsInRange); those outside the month's
// cells are passed over.
MonthTips BuildMonthTips(const CalendarMonth& month, int displayedDay, const std::vector<CalendarAlarm>& alarms,
                         const HolidayCalendar& holidays, const TipOptions& options);
// The body of one day's tooltip; `alarms` are that day's, sorted by time.
QString DayTipText(const CalendarDay& day, const CalendarAlarm* const* alarms, int alarmCount,
                   const HolidayCalendar& holidays, const TipOptions& options);

// The title of a day's tooltip seen from `todayNumber` (days since 1970):
// "2026/5/3(日)  大安  今日   ".
QString DayTipTitle(const CalendarDay& day, std::int64_t todayNumber);
// The title of a month header's tooltip: "2026年 5月   ".
QString HeaderTipTitle(int year, int month);
