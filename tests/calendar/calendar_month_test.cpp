// The calendar window's months: header texts, weekday columns, cells and the
// month arithmetic of its navigation.
#include "calendar/calendar_month.h"
#include "calendar/holiday_fixture.h"
#include "support/qt_print.h"

#include <gtest/gtest.h>

namespace {

// Checks how a calendar month becomes a header text and a grid of day cells, and how the shown
// year and month move. CalendarFromIni parses this ini text; its eras feed CalendarHeaderText, and
// the whole calendar goes to BuildCalendarMonth. The weekday and holiday mark of a cell are then
// what DayTypeOf works from. The navigation functions need no calendar: they change the caller's
// year and month in place.
const char* const kFile =
    "[JapaneseCalendar]\n"
    "JanCalName001=1868,1,25,M,明治\nJanCalName002=1912,7,30,T,大正\nJanCalName003=1926,12,25,S,昭和\n"
    "JanCalName004=1989,1,8,H,平成\nJanCalName005=2019,5,1,R,令和\n"
    "[Holiday]\nCalendarVersion=2000\n"
    "Holiday0501=5,3,0,1949,0,憲法記念日\n"
    "[Anniversary]\n";

}  // namespace

TEST(CalendarMonth, HeaderTexts) {
    const auto c = CalendarFromIni(kFile);
    // The day decides the era when a month holds a change: 5 January 1989 is still 昭和64年, the 20th
    // is 平成元年, since 平成 begins on the 8th. The final 4 in the call below starts fiscal years in
    // April, so February 2026 counts as 2025 and as 令和7.
    struct Case {
        int year, month, day;
        std::int32_t calDisp;
        const char* header;
    } const cases[] = {
        {2026, 5, 3, 1, " 2026年 5月 "},
        {2026, 5, 3, 1 | caldisp::Era, " 令和8年 5月 "},
        {1989, 1, 20, caldisp::Era, " 平成元年 1月 "},
        {1989, 1, 5, caldisp::Era, " 昭和64年 1月 "},
        {2026, 2, 10, caldisp::Era | caldisp::Fiscal, " 令和7年度 2月 "},
        {2026, 2, 10, caldisp::Fiscal, " 2025年度 2月 "},
        {2026, 4, 10, caldisp::Fiscal, " 2026年度 4月 "},
        {2026, 5, 3, caldisp::English, " May-2026 "},
        {2026, 2, 3, caldisp::English | caldisp::Fiscal, " February-FY2025 "},
        // Before the first era of the file the western year stands.
        {1850, 3, 1, caldisp::Era, " 1850年 3月 "},
    };
    for (const Case& k : cases)
        EXPECT_EQ(CalendarHeaderText(k.year, k.month, k.day, k.calDisp, c.eras, 4), QString::fromUtf8(k.header))
            << k.year << "/" << k.month << "/" << k.day << " " << k.calDisp;
}

TEST(CalendarMonth, CellsFollowTheLeftmostWeekday) {
    const auto c = CalendarFromIni(kFile);
    // May 2026 starts on a Friday.
    CalendarMonth m = BuildCalendarMonth(2026, 5, 3, 0, 1, c, 4);
    // The offset is the cell of the 1st: its weekday less the leftmost one, modulo 7. Friday is 5,
    // so this gives 5 - 0 = 5, and 5 - 1 = 4 once Monday leads.
    EXPECT_EQ(m.offset, 5);
    EXPECT_EQ(m.labels[0], "日");
    EXPECT_EQ(m.cells[5].wDay, 1);
    EXPECT_EQ(m.cells[0].wMonth, 4);
    EXPECT_EQ(m.cells[0].wDay, 26);
    EXPECT_FALSE(m.InMonth(4));
    EXPECT_TRUE(m.InMonth(35));   // the 31st
    EXPECT_FALSE(m.InMonth(36));
    // Cell i holds day i - offset + 1, here 7 - 5 + 1 = 3.
    EXPECT_EQ(m.cells[7].holidayMark, 1);   // 5/3

    // Monday first: Sunday is the last column and keeps the Sunday colours.
    m = BuildCalendarMonth(2026, 5, 3, 1, 1, c, 4);
    EXPECT_EQ(m.offset, 4);
    EXPECT_EQ(m.labels[0], "月");
    EXPECT_EQ(m.labels[6], "日");
    EXPECT_EQ(m.cells[6].wDay, 3);
    EXPECT_EQ(m.cells[6].wDayOfWeek, 0);
    EXPECT_EQ(DayTypeOf(m.cells[6].wDayOfWeek, 0), DayType::Sunday);
    EXPECT_EQ(DayTypeOf(m.cells[5].wDayOfWeek, 0), DayType::Saturday);
    EXPECT_EQ(m.cells[13].wDay, 10);

    // A 31-day month that starts in the last column needs cell 36.
    m = BuildCalendarMonth(2021, 5, 1, 0, 1, c, 4);
    EXPECT_EQ(m.offset, 6);
    EXPECT_TRUE(m.InMonth(36));
    EXPECT_EQ(m.cells[36].wDay, 31);
    EXPECT_EQ(m.cells[36].wMonth, 5);
    // December rolls into the next year after its last day.
    m = BuildCalendarMonth(2026, 12, 1, 0, 1, c, 4);
    // 1 December 2026 is a Tuesday, so cell 36 is day 36 - 2 + 1 = 35, which is 4 January 2027.
    EXPECT_EQ(m.cells[36].wYear, 2027);
    EXPECT_EQ(m.cells[36].wMonth, 1);
    m = BuildCalendarMonth(2026, 5, 1, 0, caldisp::English, c, 4);
    EXPECT_EQ(m.labels[0], "Sun");
    EXPECT_EQ(m.labels[6], "Sat");
}

TEST(CalendarMonth, HolidaysUseTheSundayColours) {
    EXPECT_EQ(DayTypeOf(3, 0), DayType::Weekday);
    EXPECT_EQ(DayTypeOf(3, 1), DayType::Sunday);
    // A nonzero mark outranks the weekday, so a holiday on a Saturday does not get the Saturday
    // type.
    EXPECT_EQ(DayTypeOf(6, 101), DayType::Sunday);
    EXPECT_EQ(DayTypeOf(6, 0), DayType::Saturday);
}

TEST(CalendarMonth, NavigationStaysWithinTheYearsShown) {
    // A step past either end lands on the end itself instead of being dropped: May 1601 less 12
    // months gives January 1601.
    struct Case {
        int year, month, months, wantYear, wantMonth;
    } const shifts[] = {
        {2026, 5, -1, 2026, 4},   {2026, 1, -1, 2025, 12}, {2026, 12, 1, 2027, 1},  {2026, 5, 12, 2027, 5},
        {9999, 12, 12, 9999, 12}, {9999, 12, 1, 9999, 12}, {9999, 6, 12, 9999, 12}, {1601, 1, -1, 1601, 1},
        {1601, 5, -12, 1601, 1},  {1601, 2, -1, 1601, 1},
    };
    for (const Case& k : shifts) {
        int y = k.year, m = k.month;
        ShiftMonth(y, m, k.months);
        EXPECT_EQ(y * 100 + m, k.wantYear * 100 + k.wantMonth) << k.year << "/" << k.month << " by " << k.months;
    }
    // Here the third number is a position, not a step: 7 picks July of the same year, 0 the
    // December before and 13 the January after.
    const Case spins[] = {
        {2026, 1, 0, 2025, 12}, {2026, 12, 13, 2027, 1}, {1601, 1, 0, 1601, 1}, {9999, 12, 13, 9999, 12}, {2026, 3, 7, 2026, 7},
    };
    for (const Case& k : spins) {
        int y = k.year, m = k.month;
        SetMonthPosition(y, m, k.months);
        EXPECT_EQ(y * 100 + m, k.wantYear * 100 + k.wantMonth) << "month spin " << k.months;
    }
    int y = 2026, m = 5;
    SetYearPosition(y, m, 1600);
    EXPECT_EQ(y * 100 + m, 160101);
    // y and m still hold 1601/1 from the call before. A year out of range moves the month too, to
    // the end that was passed.
    SetYearPosition(y, m, 10000);
    EXPECT_EQ(y * 100 + m, 999912);
}

TEST(CalendarMonth, StripChoiceOfAStoredZero) {
    EXPECT_EQ(StripMode(0x30001), 3);
    EXPECT_EQ(StripChoice(0x30001), 3);
    // The mode starts at bit 16. When it is 0, bit 9 decides the choice: 0x1 gives 2, 0x201 gives
    // 1.
    EXPECT_EQ(StripChoice(0x1), 2);
    EXPECT_EQ(StripChoice(0x201), 1);
    EXPECT_EQ(WithStripMode(0x30201, 1), 0x10201);
}
