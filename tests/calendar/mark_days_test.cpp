// The three marking passes: named holidays, substitute and bridge holidays,
// anniversaries.
#include "calendar/mark_days.h"
#include "calendar/solar_days.h"
#include "calendar/holiday_fixture.h"

#include <gtest/gtest.h>

namespace {

// Marks of the days of a run, from its first day.
std::vector<int> Marks(const std::vector<CalendarDay>& run) {
    std::vector<int> m;
    for (const CalendarDay& d : run) m.push_back(d.holidayMark);
    return m;
}

std::vector<int> MarkRun(const HolidayCalendar& c, int y, int m, int d, int count) {
    auto run = MakeDayRun(y, m, d, count);
    MarkDays(run, c);
    return Marks(run);
}

TEST(MarkDays, NamedHolidaysByDateWeekdayAndEquinox) {
    const auto c = CalendarFromIni(
        "[Holiday]\nCalendarVersion=2000\n"
        "Holiday0101=1,1,0,1949,0,元日\n"
        "Holiday0102=1,0,12,2000,0,成人の日\n"   // 2nd Monday
        "Holiday0301=3,0,81,1949,0,春分の日\n"
        "Holiday0901=9,0,82,1948,0,秋分の日\n"
        "Holiday0902=9,0,15,1990,0,第5月曜\n"    // 5th Monday
        "Holiday1201=0,5,0,0,0,毎月\n");         // month 0 is never a holiday
    auto jan = MakeDayRun(2024, 1, 1, 31);
    MarkDays(jan, c);
    EXPECT_EQ(jan[0].holidayMark, 1);
    EXPECT_EQ(jan[7].holidayMark, 2);  // 8 January 2024, the 2nd Monday
    EXPECT_EQ(jan[4].holidayMark, 0);  // the 5th: month 0 matches nothing
    for (int i : {1, 2, 3, 5, 6, 8, 14, 15}) EXPECT_EQ(jan[i].holidayMark, 0) << i;

    // Equinoxes by the table.
    EXPECT_EQ(MarkRun(c, 2024, 3, 19, 3), (std::vector<int>{0, 3, 0}));
    EXPECT_EQ(MarkRun(c, 2025, 3, 19, 3), (std::vector<int>{0, 3, 0}));
    EXPECT_EQ(MarkRun(c, 2027, 3, 20, 3), (std::vector<int>{0, 3, 0}));
    EXPECT_EQ(MarkRun(c, 2024, 9, 21, 3), (std::vector<int>{0, 4, 0}));
    EXPECT_EQ(MarkRun(c, 2025, 9, 22, 3), (std::vector<int>{0, 4, 0}));

    // The 5th Monday: September 2025 has one (the 29th), September 2024 has
    // the 30th, and a Monday in days 22..28 is the 4th.
    EXPECT_EQ(MarkRun(c, 2025, 9, 29, 1), (std::vector<int>{5}));
    EXPECT_EQ(MarkRun(c, 2024, 9, 30, 1), (std::vector<int>{5}));
    auto sep2026 = MakeDayRun(2026, 9, 1, 30);  // Mondays 7, 14, 21, 28
    MarkDays(sep2026, c);
    for (const CalendarDay& d : sep2026) EXPECT_NE(d.holidayMark, 5) << d.wDay;
}

TEST(MarkDays, LaterRuleWinsAndYearsLimitRules) {
    const auto c = CalendarFromIni(
        "[Holiday]\nCalendarVersion=2000\n"
        "Holiday0401=4,29,0,1949,1988,天皇誕生日\n"
        "Holiday0402=4,29,0,1989,2006,みどりの日\n"
        "Holiday0403=4,29,0,1949,0,重なる祝日\n"
        "Holiday0701=7,0,13,2003,0,2020,海の日\n");
    EXPECT_EQ(MarkRun(c, 1988, 4, 29, 1), (std::vector<int>{3}));  // rules 1 and 3: the later wins
    EXPECT_EQ(MarkRun(c, 1948, 4, 29, 1), (std::vector<int>{0}));
    // The excluded year only.
    EXPECT_EQ(MarkRun(c, 2019, 7, 15, 1), (std::vector<int>{4}));
    EXPECT_EQ(MarkRun(c, 2020, 7, 20, 1), (std::vector<int>{0}));
    EXPECT_EQ(MarkRun(c, 2021, 7, 19, 1), (std::vector<int>{4}));
}

// Rules for the substitute and bridge cases below (0-based indices):
// 0 憲法記念日 5/3, 1 みどりの日 5/4, 2 こどもの日 5/5, 3 敬老の日 3rd Monday
// of September, 4 秋分の日, 5 code 92, 6 code 90 from April, 7 code 91.
const char* const kSubstituteFile =
    "[Holiday]\nCalendarVersion=2000\n"
    "Holiday0501=5,3,0,0,0,憲法記念日\n"
    "Holiday0502=5,4,0,2007,0,みどりの日\n"
    "Holiday0503=5,5,0,0,0,こどもの日\n"
    "Holiday0901=9,0,13,0,0,敬老の日\n"
    "Holiday0902=9,0,82,0,0,秋分の日\n"
    "Holiday1201=1,0,92,1986,0,国民の休日\n"
    "Holiday1202=4,0,90,1973,0,振替休日\n"
    "Holiday1203=1,0,91,2007,0,振替休日\n";

TEST(MarkDays, SubstituteAndBridgeHolidays) {
    const auto c = CalendarFromIni(kSubstituteFile);
    // 2020: 3 May a Sunday, 4 and 5 May named; 6 May is the carried
    // substitute (rule 7), written while 4 May is processed.
    EXPECT_EQ(MarkRun(c, 2020, 5, 2, 6), (std::vector<int>{0, 1, 2, 3, 108, 0}));
    // 2008: 4 May (named) a Sunday; 6 May follows 5 May.
    EXPECT_EQ(MarkRun(c, 2008, 5, 3, 5), (std::vector<int>{1, 2, 3, 108, 0}));
    // 1998: 3 May a Sunday, before the named 4 May: 4 May is a substitute
    // (rule 6) and, being also between two holidays, a bridge (rule 5); the
    // later rule of the same day wins.
    EXPECT_EQ(MarkRun(c, 1998, 5, 2, 5), (std::vector<int>{0, 1, 107, 3, 0}));
    // 1999: 4 May a Tuesday between two holidays.
    EXPECT_EQ(MarkRun(c, 1999, 5, 2, 5), (std::vector<int>{0, 1, 106, 3, 0}));
    // 2009: a Tuesday between 敬老の日 and 秋分の日.
    EXPECT_EQ(MarkRun(c, 2009, 9, 20, 5), (std::vector<int>{0, 4, 106, 5, 0}));
    // Before 1973 no substitute, before 1986 no bridge.
    EXPECT_EQ(MarkRun(c, 1970, 5, 2, 5), (std::vector<int>{0, 1, 0, 3, 0}));
    EXPECT_EQ(MarkRun(c, 1984, 5, 2, 5), (std::vector<int>{0, 1, 0, 3, 0}));
}

TEST(MarkDays, SubstituteRuleMonthIsALowerBound) {
    const auto c = CalendarFromIni(
        "[Holiday]\nCalendarVersion=2000\n"
        "Holiday0201=2,11,0,0,0,建国記念の日\n"
        "Holiday0401=4,29,0,0,0,天皇誕生日\n"
        "Holiday1201=4,0,90,1973,1973,振替休日\n");
    // 11 February 1973 was a Sunday: the rule starts in April.
    EXPECT_EQ(MarkRun(c, 1973, 2, 10, 3), (std::vector<int>{0, 1, 0}));
    EXPECT_EQ(MarkRun(c, 1973, 4, 28, 4), (std::vector<int>{0, 2, 103, 0}));
}

TEST(MarkDays, BridgeCountsAnyMarkAndSeesMarksOfEarlierDays) {
    // A free day between a named holiday and a substitute holiday.
    const auto c = CalendarFromIni(
        "[Holiday]\nCalendarVersion=2000\n"
        "Holiday0601=6,6,0,0,0,祝日A\n"   // Saturday 6 June 2026
        "Holiday0602=6,7,0,0,0,祝日B\n"   // Sunday 7 June 2026
        "Holiday0603=6,10,0,0,0,祝日C\n"  // Wednesday 10 June
        "Holiday1201=1,0,90,0,0,振替休日\n"
        "Holiday1202=1,0,92,0,0,国民の休日\n");
    // 8 June is the substitute, 9 June lies between it and 10 June.
    EXPECT_EQ(MarkRun(c, 2026, 6, 5, 7), (std::vector<int>{0, 1, 2, 104, 105, 3, 0}));
}

TEST(MarkDays, SecondPassStaysInsideTheRun) {
    const auto c = CalendarFromIni(kSubstituteFile);
    // 1992: 3 May a Sunday, 4 May the substitute, 5 May named.
    EXPECT_EQ(MarkRun(c, 1992, 5, 3, 3), (std::vector<int>{1, 107, 3}));
    // The first day of a run is never processed as d ...
    EXPECT_EQ(MarkRun(c, 1992, 5, 4, 3), (std::vector<int>{0, 3, 0}));
    // ... nor is the last.
    EXPECT_EQ(MarkRun(c, 1992, 5, 2, 3), (std::vector<int>{0, 1, 0}));
    // The last day can still be written as d+2 (from d = n-3): 2020, d = 4 May
    // carries the substitute to 6 May.
    EXPECT_EQ(MarkRun(c, 2020, 5, 3, 4), (std::vector<int>{1, 2, 3, 108}));
    // ... and as d+1 (from d = n-2): 2008, d = 5 May writes 6 May.
    EXPECT_EQ(MarkRun(c, 2008, 5, 4, 3), (std::vector<int>{2, 3, 108}));
    // A d+2 beyond the end is never written: the run stops at 5 May 2020.
    EXPECT_EQ(MarkRun(c, 2020, 5, 2, 4), (std::vector<int>{0, 1, 2, 3}));
    // A run of two days has no day to process.
    EXPECT_EQ(MarkRun(c, 1992, 5, 3, 2), (std::vector<int>{1, 0}));
}

TEST(MarkDays, Anniversaries) {
    const auto c = CalendarFromIni(
        "[Anniversary]\n"
        "Anniversary0101=1,0,120,0,0,月末(1月)\n"
        "Anniversary0001=0,10,0,0,0,毎月10日\n"
        "Anniversary0002=0,0,120,0,0,毎月末日\n"
        "Anniversary0003=0,0,25,0,0,第5火曜\n"   // 5th Tuesday of any month
        "Anniversary0201=2,3,110,0,0,月曜へ\n"
        "Anniversary0202=2,8,111,0,0,金曜へ\n"
        "Anniversary0601=6,0,83,0,0,夏至\n"
        "Anniversary1201=12,0,84,2000,2030,冬至\n"
        "Anniversary0301=3,14,0,0,0,A\n"
        "Anniversary0302=3,14,0,0,0,B\n"
        "Anniversary0303=3,14,0,0,0,C\n"
        "Anniversary0304=3,14,0,0,0,D\n");
    auto annOf = [&](int y, int m, int d) {
        auto run = MakeDayRun(y, m, d, 1);
        MarkDays(run, c);
        return std::vector<int>(run[0].anniversaries.begin(), run[0].anniversaries.end());
    };
    // Table order: 0001.., then group 01, 02, 03, 06, 12.
    // Indices: 1 毎月10日, 2 毎月末日, 3 第5火曜, 4 月末(1月), 5 月曜へ, 6 金曜へ,
    // 7 A, 8 B, 9 C, 10 D, 11 夏至, 12 冬至.
    EXPECT_EQ(annOf(2026, 1, 31), (std::vector<int>{2, 4, 0}));
    EXPECT_EQ(annOf(2024, 2, 29), (std::vector<int>{2, 0, 0}));
    EXPECT_EQ(annOf(2023, 2, 28), (std::vector<int>{2, 0, 0}));
    EXPECT_EQ(annOf(2024, 2, 28), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(annOf(2026, 12, 10), (std::vector<int>{1, 0, 0}));
    EXPECT_EQ(annOf(2026, 6, 30), (std::vector<int>{2, 3, 0}));  // 30 June 2026: a 5th Tuesday and month end
    // Four matches on one day: the first three in table order.
    EXPECT_EQ(annOf(2026, 3, 14), (std::vector<int>{7, 8, 9}));
    // Code 110: 3 February 2024 is a Saturday, so the 5th (Monday) matches.
    EXPECT_EQ(annOf(2024, 2, 3), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(annOf(2024, 2, 4), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(annOf(2024, 2, 5), (std::vector<int>{5, 0, 0}));
    EXPECT_EQ(annOf(2025, 2, 3), (std::vector<int>{5, 0, 0}));  // a Monday itself
    // Code 111: 8 February 2026 is a Sunday, so Friday the 6th matches.
    EXPECT_EQ(annOf(2026, 2, 6), (std::vector<int>{6, 0, 0}));
    EXPECT_EQ(annOf(2026, 2, 8), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(annOf(2027, 2, 8), (std::vector<int>{6, 0, 0}));  // a Monday itself
    // Solstices by the table, within the rule's years.
    EXPECT_EQ(annOf(2024, 6, 21), (std::vector<int>{11, 0, 0}));
    EXPECT_EQ(annOf(2026, 12, 22), (std::vector<int>{12, 0, 0}));
    EXPECT_EQ(annOf(2031, 12, 22), (std::vector<int>{0, 0, 0}));
}

TEST(EquinoxSolsticeDay, TableByLeapCycleAndYearRange) {
    struct Case { int code, year, day; };
    const Case cases[] = {
        {81, 1956, 21}, {81, 1960, 20}, {81, 2024, 20}, {81, 2025, 20}, {81, 2027, 21}, {81, 2092, 19},
        {81, 1989, 21}, {81, 1993, 20}, {81, 2022, 21}, {81, 2026, 20}, {81, 1923, 22}, {81, 2055, 21},
        {81, 2059, 20}, {82, 2008, 23}, {82, 2012, 22}, {82, 2024, 22}, {82, 2025, 23}, {82, 1917, 24},
        {82, 2041, 23}, {82, 2045, 22}, {82, 1946, 24}, {82, 2074, 23}, {82, 2078, 22}, {82, 1979, 24},
        {82, 1983, 23}, {83, 2024, 21}, {83, 1932, 22}, {83, 2056, 20}, {83, 2019, 22}, {83, 2023, 21},
        {84, 1988, 22}, {84, 1992, 21}, {84, 2025, 22}, {84, 2029, 21}, {84, 1955, 23}, {84, 1959, 22},
        {84, 2058, 22}, {84, 2062, 21}, {80, 2024, 0}, {90, 2024, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(EquinoxSolsticeDay(c.code, c.year), c.day) << c.code << " " << c.year;
}

TEST(MakeDayRun, FillsDatesAndWeekdaysAcrossMonthEnds) {
    const auto run = MakeDayRun(2024, 3, 0, 3);  // day 0 = 29 February 2024
    ASSERT_EQ(run.size(), 3u);
    EXPECT_EQ(run[0].wMonth, 2);
    EXPECT_EQ(run[0].wDay, 29);
    EXPECT_EQ(run[0].wDayOfWeek, 4);
    EXPECT_EQ(run[2].wMonth, 3);
    EXPECT_EQ(run[2].wDay, 2);
    EXPECT_EQ(run[2].wDayOfWeek, 6);
}

}  // namespace
