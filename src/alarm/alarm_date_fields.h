// Rules of the alarm dialog's date page: the lists of years and centuries
// and how a chosen item becomes a stored Year, which controls each schedule
// type shows, the hour list's texts, and "現在の時間に設定".
//
// Year is stored as the year minus 1990; 0 means every year. The year list
// shows the 100 years of the stored year's century (2001-2100 for "every
// year"), or 1991-2000 for Year 1-10; its item 0 is "毎年".
#pragma once

#include "alarm/alarm_entry.h"
#include "platform/civil_time.h"

#include <QString>
#include <QStringList>

inline constexpr int kFirstCentury = 20;
inline constexpr int kLastCentury = 308;

// The first year the year list shows for a stored Year.
int YearListFirst(int year);
// The number of years in that list (after "毎年").
int YearListLength(int year);
// The item of the year list that shows a stored Year (0 "毎年").
int YearItem(int year);
// The item of the century list (0 = 20世紀) for a stored Year.
int CenturyItem(int year);
// The stored Year for item `item` of a list that starts at `listFirst`.
int YearFromItem(int listFirst, int item);
// The stored Year after the century list changed to item `century` while
// item `yearItem` of the year list was chosen: the year at the same place in
// the new century ("毎年" stays every year; 20世紀 keeps 1991-2000).
int YearAfterCenturyChange(int century, int yearItem);

// Which of the date page's controls a schedule type shows.
struct DateControls {
    bool date = false;         // calendar button, year, month and day lists
    bool century = false;
    bool weekdayRule = false;
    bool weekdays = false;
    bool time = false;         // hour and minute lists, "現在の時間に設定"
    bool relative = false;     // target, amount, unit and the go-to button
    bool random = false;       // count, unit, "に一回程度", "予定時間の再設定"
    bool holidayRule = false;  // "祝日の扱い" (a relative alarm follows its target's)
    bool operator==(const DateControls&) const = default;
};
DateControls ShowDateControls(int type, int year);

// The hour list: "毎時", then 0-23 as "7時" (24-hour) or "AM7時", "PM12時".
QStringList HourItems(bool use24h);
QStringList MonthItems();

// "現在の時間に設定": puts `now` (the alarm's wall clock) into the fields
// that the alarm's type uses. False for types without a time.
bool SetAlarmToNow(AlarmEntry& e, const civil::SystemTime& now);

// The type list switched alarm `e` to 日付指定: an alarm whose schedule is
// still the template's (毎年 1月1日 0時00分, never set) gets the date and the
// next full hour after `now`, so that it rings soon rather than next New
// Year. False, and nothing changed, for an alarm already set.
bool FillNewDateAlarm(AlarmEntry& e, const AlarmEntry& tmpl, std::int64_t nowSeconds);

// The day the date page's calendar pop-up opens on: the alarm's stored year,
// month and day where set, else those of its next ring (`from`: the next
// ring, or now when it has none); a day the month lacks becomes its last.
civil::SystemTime CalendarStartDay(const AlarmEntry& e, const civil::SystemTime& from);
// A day picked in the pop-up into the alarm: month and day always, the year
// where the stored form can hold it (from 1990 on).
void SetAlarmDay(AlarmEntry& e, int year, int month, int day);
