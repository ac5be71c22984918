/*
 * Tests the conversions between an alarm's stored date fields and the lists and controls that edit
 * them. A stored year counts from 1990, so 35 is 2025, and 0 means every year. The year list shows
 * one century at a time, with item 0 for every year and item 1 for the century's first year. The
 * remaining tests fill the fields from a given moment, which they pass in themselves, so no result
 * depends on the real clock.
 */
#include "alarm/alarm_date_fields.h"

#include <gtest/gtest.h>

TEST(AlarmDateFields, YearAndCenturyListsShowTheStoredYear) {
    // For year 110: 1990 + 110 = 2100, which is item 100 of the list that starts at 2001. Year 111
    // is 2101 and begins the next list at item 1.
    const struct { int year; int century; int first; int item; } cases[] = {
        {0, 0, 2001, 0},      // 毎年: the list of 2001-2100, nothing chosen
        {1, 0, 1991, 1},      {10, 0, 1991, 10},
        {11, 1, 2001, 1},     // 2001: 21世紀, 2001年
        {110, 1, 2001, 100},  // 2100: still 21世紀
        {111, 2, 2101, 1},    // 2101: 22世紀
        {135, 2, 2101, 25},
    };
    for (const auto& c : cases) {
        // Every year belongs to no century, so the century is not asked for, and the way back from
        // item 0 is checked separately below.
        if (c.year != 0) {
            EXPECT_EQ(CenturyItem(c.year) + kFirstCentury, 20 + c.century) << c.year;
        }
        EXPECT_EQ(YearListFirst(c.year), c.first) << c.year;
        EXPECT_EQ(YearItem(c.year), c.item) << c.year;
        if (c.year != 0) {
            EXPECT_EQ(YearFromItem(c.first, c.item), c.year) << c.year;
        }
    }
    // The first list runs only from 1991 to 2000, because stored years begin at 1.
    EXPECT_EQ(YearListLength(5), 10);
    EXPECT_EQ(YearListLength(0), 100);
    // Choosing 2025年 in the every-year list stores 35.
    EXPECT_EQ(YearFromItem(YearListFirst(0), 25), 35);
    EXPECT_EQ(YearFromItem(2001, 0), 0);
}

TEST(AlarmDateFields, CenturyChangeKeepsThePlaceInTheCentury) {
    const int item2025 = YearItem(35);
    EXPECT_EQ(YearAfterCenturyChange(2, item2025) + 1990, 2125);  // 21世紀 -> 22世紀
    // Place 25 does not exist in the short first century, so its first year is taken.
    EXPECT_EQ(YearAfterCenturyChange(0, item2025) + 1990, 1991);  // -> 20世紀
    EXPECT_EQ(YearAfterCenturyChange(0, YearItem(5)), 5);         // 1995 stays in 20世紀
    EXPECT_EQ(YearAfterCenturyChange(1, YearItem(5)) + 1990, 2005);
    EXPECT_EQ(YearAfterCenturyChange(3, 0), 0);                   // 毎年 stays
    // The last year on offer is stored as 30800 - 1990 = 28810, which still fits the 16-bit year
    // field.
    EXPECT_EQ(YearAfterCenturyChange(kLastCentury - kFirstCentury, 100) + 1990, 30800);
}

TEST(AlarmDateFields, EachTypeShowsOnlyItsControls) {
    using C = DateControls;
    // date, century, weekdayRule, weekdays, time, relative, random, holidayRule
    EXPECT_EQ(ShowDateControls(AlarmTypeDate, 0), (C{true, false, true, false, true, false, false, true}));
    // Only the century differs from the line above: it appears once a year is chosen, and for no
    // other type even if a year is stored, as the weekday and random lines show.
    EXPECT_EQ(ShowDateControls(AlarmTypeDate, 35), (C{true, true, true, false, true, false, false, true}));
    EXPECT_EQ(ShowDateControls(AlarmTypeWeekday, 35), (C{false, false, false, true, true, false, false, true}));
    EXPECT_EQ(ShowDateControls(AlarmTypeDaily, 0), (C{false, false, false, false, true, false, false, true}));
    // A relative alarm takes its time from another alarm, so it has neither a time nor a holiday
    // rule to show.
    EXPECT_EQ(ShowDateControls(AlarmTypeRelative, 0), (C{false, false, true, false, false, true, false, false}));
    EXPECT_EQ(ShowDateControls(AlarmTypeRandom, 35), (C{false, false, false, false, false, false, true, true}));
}

TEST(AlarmDateFields, SetToNowFillsTheFieldsOfTheType) {
    civil::SystemTime wednesday;  // 2025-06-18 was a Wednesday
    wednesday.wYear = 2025;
    wednesday.wMonth = 6;
    wednesday.wDay = 18;
    // Days count from Sunday as 0, so Wednesday is 3 and its bit is 1 << 3 = 0x08.
    wednesday.wDayOfWeek = 3;
    wednesday.wHour = 14;
    wednesday.wMinute = 5;

    AlarmEntry weekly;
    weekly.Type = AlarmTypeWeekday;
    // All seven days are set beforehand, which shows that the current day replaces the choice and
    // is not added to it.
    weekly.Week = 0x7F;
    ASSERT_TRUE(SetAlarmToNow(weekly, wednesday));
    EXPECT_EQ(weekly.Week, 0x08);
    EXPECT_EQ(weekly.Hour, 14);
    EXPECT_EQ(weekly.Minute, 5);

    AlarmEntry dated;
    dated.Type = AlarmTypeDate;
    ASSERT_TRUE(SetAlarmToNow(dated, wednesday));
    EXPECT_EQ(dated.Year, 35);
    EXPECT_EQ(dated.Month, 6);
    EXPECT_EQ(dated.Day, 18);
    EXPECT_EQ(dated.Week, 127);  // untouched

    AlarmEntry relative;
    relative.Type = AlarmTypeRelative;
    const AlarmEntry before = relative;
    // A relative alarm has no date or time of its own to set, so the call reports false and
    // changes nothing.
    EXPECT_FALSE(SetAlarmToNow(relative, wednesday));
    EXPECT_EQ(relative, before);
}

TEST(AlarmDateFields, HourItemsInBothClockForms) {
    const QStringList h24 = HourItems(true), h12 = HourItems(false);
    // One item for every hour comes before the 24 hours, so an hour is found at its number plus 1:
    // 7 at item 8, noon at item 13.
    ASSERT_EQ(h24.size(), 25);
    EXPECT_EQ(h24[0], "毎時");
    EXPECT_EQ(h24[1], "0時");
    EXPECT_EQ(h24[24], "23時");
    EXPECT_EQ(h12[1], "AM12時");
    EXPECT_EQ(h12[8], "AM7時");
    EXPECT_EQ(h12[13], "PM12時");
    EXPECT_EQ(h12[24], "PM11時");
    EXPECT_EQ(MonthItems().size(), 21);
    // Nine items come before January, which leaves items 9 to 20 for the twelve months.
    EXPECT_EQ(MonthItems()[8 + 1], "1月");
}

TEST(AlarmDateFields, CalendarOpensOnTheStoredDayOrTheNextRing) {
    civil::SystemTime next{};
    // Fills in whatever part of the stored date is 0; the parts that are set win over it.
    next.wYear = 2026, next.wMonth = 2, next.wDay = 28;
    const struct { int year, month, day; int y, m, d; } cases[] = {
        {0, 0, 0, 2026, 2, 28},     // every year, month and day: the next ring's day
        {36, 0, 0, 2026, 2, 28},    // 2026 stored
        {35, 4, 31, 2025, 4, 30},   // a day April lacks: its last
        {0, 2, 29, 2026, 2, 28},    // and February of the ring's year
    };
    for (const auto& c : cases) {
        AlarmEntry e;
        e.Year = static_cast<std::int16_t>(c.year);
        e.Month = static_cast<std::int16_t>(c.month);
        e.Day = static_cast<std::int16_t>(c.day);
        const civil::SystemTime s = CalendarStartDay(e, next);
        EXPECT_EQ(std::tie(s.wYear, s.wMonth, s.wDay), std::tie(c.y, c.m, c.d)) << c.year << " " << c.month << " " << c.day;
    }
    AlarmEntry e;
    e.Year = 7;
    // 1989 would be stored as -1, below the first year, so the 7 stays while month and day are
    // still taken over.
    SetAlarmDay(e, 1989, 12, 24);  // a year the stored form cannot hold stays
    EXPECT_EQ(std::tie(e.Year, e.Month, e.Day), std::make_tuple(std::int16_t(7), std::int16_t(12), std::int16_t(24)));
    SetAlarmDay(e, 2027, 1, 3);
    EXPECT_EQ(e.Year, 37);
}

TEST(AlarmDateFields, NewDateAlarmGetsTodayAndTheNextFullHour) {
    // The untouched alarm that a new one is compared with; a field that differs from it counts as
    // set by the user.
    const AlarmEntry tmpl;
    struct Case {
        const char* what;
        std::int64_t now;
        int year, month, day, hour;
    } cases[] = {
        {"mid-afternoon", civil::ToSeconds(2025, 6, 18, 14, 5, 30), 35, 6, 18, 15},
        {"on the hour", civil::ToSeconds(2025, 6, 18, 14, 0, 0), 35, 6, 18, 15},
        {"late on New Year's Eve", civil::ToSeconds(2026, 12, 31, 23, 59, 59), 37, 1, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AlarmEntry e = tmpl;
        e.Type = AlarmTypeDate;
        // The hour is always a later one: 14:00:00 gives 15 and not 14. From 23:59:59 on 31
        // December it becomes 0, and day, month and year move on with it, to 2027 or 37.
        ASSERT_TRUE(FillNewDateAlarm(e, tmpl, c.now));
        EXPECT_EQ(e.Year, c.year);
        EXPECT_EQ(e.Month, c.month);
        EXPECT_EQ(e.Day, c.day);
        EXPECT_EQ(e.Hour, c.hour);
        EXPECT_EQ(e.Minute, 0);
    }
    // An alarm the user has set keeps its fields, and only the date type fills.
    AlarmEntry set = tmpl;
    set.Type = AlarmTypeDate;
    // One changed field is enough to stop the filling, so the year stays 0 as well.
    set.Hour = 7;
    EXPECT_FALSE(FillNewDateAlarm(set, tmpl, civil::ToSeconds(2025, 6, 18, 14, 5, 0)));
    EXPECT_EQ(set.Hour, 7);
    EXPECT_EQ(set.Year, 0);
    AlarmEntry daily = tmpl;
    // This copy equals the template in every field, so it is refused for its type alone.
    EXPECT_FALSE(FillNewDateAlarm(daily, tmpl, civil::ToSeconds(2025, 6, 18, 14, 5, 0)));
}
