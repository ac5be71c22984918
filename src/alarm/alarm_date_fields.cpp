/*
 * Converts a stored Year to places in the year and century lists and back, and writes clock or
 * calendar dates into an alarm. The list functions share no state but must agree:
 * YearFromItem(YearListFirst(y), YearItem(y)) gives back y for every y from 0 up. The functions
 * that fill an alarm change only the entry passed in, and those that can refuse return false
 * before touching it.
 */
#include "alarm/alarm_date_fields.h"

#include <algorithm>

int YearListFirst(int year) {
    if (year == 0) return 2001;
    if (year >= 1 && year <= 10) return 1991;
    // Adding 1989 rather than 1990 keeps a century's last year in its own list: Year 110 (2100)
    // gives 2099 / 100 * 100 + 1 = 2001, while 111 (2101) gives 2101.
    return (year + 1989) / 100 * 100 + 1;
}

int YearListLength(int year) { return year >= 1 && year <= 10 ? 10 : 100; }

int YearItem(int year) {
    if (year <= 0) return 0;
    if (year <= 10) return year;
    return (year - 11) % 100 + 1;
}

int CenturyItem(int year) { return (year + 1989) / 100 - 19; }

int YearFromItem(int listFirst, int item) {
    if (item <= 0) return 0;
    return listFirst + item - 1 - 1990;
}

int YearAfterCenturyChange(int century, int yearItem) {
    if (yearItem <= 0) return 0;
    // This list has only ten years, so a place beyond the tenth falls back to item 1, the year
    // 1991.
    if (century <= 0) return yearItem <= 10 ? yearItem : 1;
    // Item 26 in century 1 gives 100 - 90 + 26 = 36, the year 2026; in century 2 it gives 136, the
    // year 2126.
    return 100 * century - 90 + yearItem;
}

DateControls ShowDateControls(int type, int year) {
    DateControls c;
    c.date = type == AlarmTypeDate;
    c.century = type == AlarmTypeDate && year != 0;
    c.weekdayRule = type == AlarmTypeDate || type == AlarmTypeRelative;
    c.weekdays = type == AlarmTypeWeekday;
    c.time = type == AlarmTypeDate || type == AlarmTypeWeekday || type == AlarmTypeDaily;
    c.relative = type == AlarmTypeRelative;
    c.random = type == AlarmTypeRandom;
    c.holidayRule = type != AlarmTypeRelative;
    return c;
}

QStringList HourItems(bool use24h) {
    QStringList items{QStringLiteral("毎時")};
    for (int h = 0; h < 24; ++h) {
        if (use24h) items << QStringLiteral("%1時").arg(h);
        else items << QStringLiteral("%1%2時").arg(h < 12 ? QStringLiteral("AM") : QStringLiteral("PM")).arg(h % 12 == 0 ? 12 : h % 12);
    }
    return items;
}

// The order follows the stored Month from -8 to 12, so the index minus 8 is the Month: item 0 is
// -8, item 8 is 0 and item 9 is January.
QStringList MonthItems() {
    QStringList items{QStringLiteral("1,7月"), QStringLiteral("2,8月"), QStringLiteral("3,9月"),
                      QStringLiteral("4,10月"), QStringLiteral("5,11月"), QStringLiteral("6,12月"),
                      QStringLiteral("偶数月"), QStringLiteral("奇数月"), QStringLiteral("毎月")};
    for (int m = 1; m <= 12; ++m) items << QStringLiteral("%1月").arg(m);
    return items;
}

bool SetAlarmToNow(AlarmEntry& e, const civil::SystemTime& now) {
    switch (e.Type) {
    case AlarmTypeDate:
        e.Year = static_cast<std::int16_t>(now.wYear - 1990);
        e.Month = static_cast<std::int16_t>(now.wMonth);
        e.Day = static_cast<std::int16_t>(now.wDay);
        break;
    case AlarmTypeWeekday: e.Week = WeekBit(now.wDayOfWeek); break;
    case AlarmTypeDaily: break;
    default: return false;
    }
    e.Hour = static_cast<std::int16_t>(now.wHour);
    e.Minute = static_cast<std::int16_t>(now.wMinute);
    return true;
}

bool FillNewDateAlarm(AlarmEntry& e, const AlarmEntry& tmpl, std::int64_t nowSeconds) {
    if (e.Type != AlarmTypeDate || e.Year != tmpl.Year || e.Month != tmpl.Month || e.Day != tmpl.Day ||
        e.Hour != tmpl.Hour || e.Minute != tmpl.Minute)
        return false;
    // An exact 10:00:00 also moves on, to 11:00. Working in seconds carries 23:40 on 31 December
    // into 1 January of the next year.
    const civil::SystemTime hour = civil::FromSeconds((nowSeconds / 3600 + 1) * 3600);
    e.Year = static_cast<std::int16_t>(hour.wYear - 1990);
    e.Month = static_cast<std::int16_t>(hour.wMonth);
    e.Day = static_cast<std::int16_t>(hour.wDay);
    e.Hour = static_cast<std::int16_t>(hour.wHour);
    e.Minute = 0;
    return true;
}

civil::SystemTime CalendarStartDay(const AlarmEntry& e, const civil::SystemTime& from) {
    civil::SystemTime day{};
    day.wYear = e.Year > 0 ? 1990 + e.Year : from.wYear;
    day.wMonth = e.Month > 0 ? e.Month : from.wMonth;
    // The year and month must be set first, as the month's length depends on both: day 31 in April
    // becomes 30.
    day.wDay = std::min(e.Day > 0 ? int(e.Day) : from.wDay, civil::DaysInMonth(day.wYear, day.wMonth));
    return day;
}

void SetAlarmDay(AlarmEntry& e, int year, int month, int day) {
    if (year >= 1990) e.Year = static_cast<std::int16_t>(year - 1990);
    e.Month = static_cast<std::int16_t>(month);
    e.Day = static_cast<std::int16_t>(day);
}
