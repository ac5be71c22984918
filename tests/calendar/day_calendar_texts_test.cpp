// The day calendar's texts for a shown date.
#include "calendar/day_calendar_texts.h"
#include "calendar/holiday_fixture.h"
#include "calendar/test_dates.h"
#include "support/qt_print.h"

#include <gtest/gtest.h>

namespace {

const char* const kFile =
    "[JapaneseCalendar]\n"
    "JanCalName001=1868,1,25,M,明治\nJanCalName002=1912,7,30,T,大正\nJanCalName003=1926,12,25,S,昭和\n"
    "JanCalName004=1989,1,8,H,平成\nJanCalName005=2019,5,1,R,令和\n"
    "[Holiday]\nCalendarVersion=2000\n"
    "Holiday0101=1,1,0,1949,0,元日\n"
    "Holiday0301=3,0,81,1949,0,春分の日\n"
    "Holiday1201=1,0,90,1973,0,振替休日\n"
    "[Anniversary]\n"
    "Anniversary0101=1,1,0,0,0,初日の出\n"
    "Anniversary0102=1,0,120,0,0,一月末\n";

TEST(DayCalendarTexts, DistanceFromToday) {
    const auto c = CalendarFromIni(kFile);
    const civil::SystemTime today = Date(2026, 3, 10);
    const std::pair<int, const char*> cases[] = {{-1, "昨\n日"},      {0, "今\n日"},       {1, "明\n日"},
                                                 {2, "明\n後\n日"},   {-3, "3\n日\n前"},   {3, "3\n日\n後"},
                                                 {400, "400\n日\n後"}};
    for (const auto& [offset, text] : cases) {
        const auto t = BuildDayCalendarTexts(Date(2026, 3, 10 + offset), today, 0, 4, c);
        EXPECT_EQ(t.distance, QString::fromUtf8(text)) << offset;
        EXPECT_EQ(t.tooltipWarning, offset < 0) << offset;
    }
}

TEST(DayCalendarTexts, HeaderWithCalendarAndFiscalYears) {
    const auto c = CalendarFromIni(kFile);
    auto t = BuildDayCalendarTexts(Date(2026, 2, 10), Date(2026, 2, 10), kDayInfoFiscalYear, 4, c);
    EXPECT_EQ(t.header, QStringLiteral("2025年度 2月\n令和7年度 如月"));
    t = BuildDayCalendarTexts(Date(2026, 2, 10), Date(2026, 2, 10), 0, 4, c);
    EXPECT_EQ(t.header, QStringLiteral("2026年 2月\n令和8年 如月"));
    EXPECT_EQ(t.day, QStringLiteral("10"));
    EXPECT_EQ(t.weekday, QStringLiteral("火曜日"));
    EXPECT_EQ(t.tooltipTitle, QStringLiteral("2026年 2月 10日  "));
    EXPECT_EQ(t.tooltip, QStringLiteral("令和8年、\n平成38年、\n昭和101年、\n大正115年、\n明治159年、\n"));
    // Without eras the second line falls back to the two-digit western year.
    t = BuildDayCalendarTexts(Date(2026, 12, 10), Date(2026, 2, 10), 0, 4, HolidayCalendar());
    EXPECT_EQ(t.header, QStringLiteral("2026年 12月\n'26年 師走"));
    EXPECT_EQ(t.tooltip, QStringLiteral("2026"));
}

TEST(DayCalendarTexts, InformationLines) {
    const auto c = CalendarFromIni(kFile);
    // Rokuyō with the old-calendar line.
    auto t = BuildDayCalendarTexts(Date(2023, 3, 22), Date(2023, 3, 22), kDayInfoShowLunar, 4, c);
    EXPECT_EQ(t.info, QStringLiteral("友引\n旧暦 閏二月一日\n"));
    t = BuildDayCalendarTexts(Date(2023, 3, 22), Date(2023, 3, 22), 0, 4, c);
    EXPECT_EQ(t.info, QStringLiteral("友引\n"));
    // Holiday, then anniversaries in table order; the mark is kept for colours.
    t = BuildDayCalendarTexts(Date(2026, 1, 1), Date(2023, 3, 22), kDayInfoShowLunar, 4, c);
    EXPECT_EQ(t.info, QStringLiteral("大安\n旧暦 十一月十三日\n元日\n初日の出\n"));
    EXPECT_EQ(t.holidayMark, 1);
    EXPECT_EQ(t.anniversaries[0], 1);
    // A substitute holiday found from the week around the day: 2023-01-02
    // follows a Sunday 1 January.
    t = BuildDayCalendarTexts(Date(2023, 1, 2), Date(2023, 1, 2), 0, 4, c);
    EXPECT_EQ(t.holidayMark, 103);
    EXPECT_TRUE(t.info.endsWith(QStringLiteral("振替休日\n")));
    // Outside the lunar table: no rokuyō and no old-calendar line, the
    // holiday and anniversaries still show.
    t = BuildDayCalendarTexts(Date(2051, 1, 31), Date(2023, 1, 2), kDayInfoShowLunar, 4, c);
    EXPECT_EQ(t.info, QStringLiteral("一月末\n"));
    t = BuildDayCalendarTexts(Date(1899, 1, 1), Date(2023, 1, 2), kDayInfoShowLunar, 4, c);
    EXPECT_EQ(t.info, QStringLiteral("初日の出\n"));
    EXPECT_EQ(t.header, QStringLiteral("1899年 1月\n明治32年 睦月"));
}

}  // namespace
