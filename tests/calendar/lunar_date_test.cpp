// Old-calendar dates, rokuyō and kanji numerals.
#include "calendar/lunar_date.h"
#include "calendar/test_dates.h"
#include "support/qt_print.h"

#include <gtest/gtest.h>

namespace {

TEST(LunarDate, KnownDates) {
    struct Case {
        int y, m, d;
        int month;
        bool leap;
        int day;
        const char* rokuyo;
    };
    const Case cases[] = {
        {2024, 2, 10, 1, false, 1, "先勝"},  {2024, 2, 9, 12, false, 30, "大安"},
        {2023, 3, 21, 2, false, 30, "先勝"}, {2023, 3, 22, 2, true, 1, "友引"},
        {2023, 4, 19, 2, true, 29, "赤口"},  {2023, 4, 20, 3, false, 1, "先負"},
        {2025, 7, 25, 6, true, 1, "赤口"},   {2025, 8, 23, 7, false, 1, "先勝"},
        {2026, 1, 1, 11, false, 13, "大安"},  // through row 2025, slot 22
        {1903, 1, 1, 12, false, 3, "友引"},   // through row 1902, slot 23
        {2033, 12, 22, 11, true, 1, "大安"},
        // The first months of the table: the new moons of 1900-01-01 (22:52 JST)
        // and 1900-01-31 (10:22 JST) begin months 12 and 1 on those very days.
        {1900, 1, 1, 12, false, 1, "赤口"},   {1900, 1, 2, 12, false, 2, "先勝"},
        {1900, 1, 30, 12, false, 30, "大安"}, {1900, 1, 31, 1, false, 1, "先勝"},
        {1900, 2, 28, 1, false, 29, "大安"},  {1900, 3, 1, 2, false, 1, "友引"},
        {2034, 1, 20, 12, false, 1, "赤口"},  // row 2034, slot 0
    };
    for (const Case& c : cases) {
        int month = -1, day = -1;
        bool leap = !c.leap;
        const int r = LunarDate(Date(c.y, c.m, c.d), &month, &leap, &day);
        EXPECT_EQ(month, c.month) << c.y << "-" << c.m << "-" << c.d;
        EXPECT_EQ(leap, c.leap) << c.y << "-" << c.m << "-" << c.d;
        EXPECT_EQ(day, c.day) << c.y << "-" << c.m << "-" << c.d;
        EXPECT_EQ(RokuyoName(r), QString::fromUtf8(c.rokuyo)) << c.y << "-" << c.m << "-" << c.d;
        EXPECT_EQ(r, (month + day) % 6);
    }
}

TEST(LunarDate, OutsideTheTableGivesMinusOne) {
    int month = 7;
    EXPECT_EQ(LunarDate(Date(1899, 12, 31), &month), -1);
    EXPECT_EQ(LunarDate(Date(2051, 1, 1), &month), -1);
    EXPECT_EQ(LunarDate(Date(1601, 1, 1)), -1);
    // Still 7 after failed calls: a date outside the table leaves the output untouched.
    EXPECT_EQ(month, 7);
    // Leap flag only comes with the month; the rokuyō alone needs no outputs.
    bool leap = false;
    int day = 0;
    EXPECT_EQ(LunarDate(Date(2023, 3, 22), nullptr, &leap, &day), 3);
    EXPECT_FALSE(leap);
    EXPECT_EQ(day, 1);
}

// Walking every day of the table must give a calendar that makes sense:
// days count up by one, months of 29 or 30 days, months in order with each
// leap month right after its own month, and one leap month in 2023, 2025, 2033.
TEST(LunarDate, EveryDayOfTheTableFollowsOnFromTheDayBefore) {
    int prevMonth = 12, prevDay = 1;
    bool prevLeap = false;
    int monthLength = 0;
    int leapMonthsIn[3] = {0, 0, 0};
    std::int64_t first = civil::DaysFromCivil(1900, 1, 1), last = civil::DaysFromCivil(2050, 12, 31);
    for (std::int64_t n = first; n <= last; ++n) {
        std::int64_t y;
        int m, d;
        civil::CivilFromDays(n, y, m, d);
        int month = 0, day = 0;
        bool leap = false;
        ASSERT_GE(LunarDate(Date(static_cast<int>(y), m, d), &month, &leap, &day), 0);
        const QString where = QStringLiteral("%1-%2-%3").arg(y).arg(m).arg(d);
        if (n == first) {
            ASSERT_EQ(day, 1);
        } else if (day == 1) {
            ASSERT_TRUE(monthLength == 29 || monthLength == 30) << where.toStdString();
            if (leap) {
                ASSERT_EQ(month, prevMonth) << where.toStdString();
                ASSERT_FALSE(prevLeap) << where.toStdString();
            } else {
                ASSERT_EQ(month, prevMonth % 12 + 1) << where.toStdString();
            }
            if (leap && (y == 2023 || y == 2025 || y == 2033)) ++leapMonthsIn[y == 2023 ? 0 : y == 2025 ? 1 : 2];
        } else {
            ASSERT_EQ(day, prevDay + 1) << where.toStdString();
            ASSERT_EQ(month, prevMonth) << where.toStdString();
            ASSERT_EQ(leap, prevLeap) << where.toStdString();
        }
        monthLength = day;
        prevMonth = month;
        prevDay = day;
        prevLeap = leap;
    }
    EXPECT_EQ(leapMonthsIn[0], 1);
    EXPECT_EQ(leapMonthsIn[1], 1);
    EXPECT_EQ(leapMonthsIn[2], 1);
}

TEST(KanjiNumber, WritesOneToNinetyNine) {
    const std::pair<int, const char*> cases[] = {{1, "一"},    {9, "九"},    {10, "十"},     {11, "十一"},
                                                 {20, "二十"}, {29, "二十九"}, {30, "三十"}, {99, "九十九"}};
    for (const auto& [n, text] : cases) {
        QString out;
        KanjiNumber(n, out);
        EXPECT_EQ(out, QString::fromUtf8(text)) << n;
    }
    // Numbers outside 1 to 99 leave the string as it was.
    for (int n : {0, 100, -3}) {
        QString out = QStringLiteral("x");
        KanjiNumber(n, out);
        EXPECT_EQ(out, QStringLiteral("x")) << n;
    }
}

}  // namespace
