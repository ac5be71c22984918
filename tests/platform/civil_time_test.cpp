/*
 * Checks the conversion between calendar fields and a signed count of seconds, at both ends of the
 * range, on known weekdays and for fields outside their usual limits. Most cases go through
 * ToSeconds and, for the round trips, back through FromSeconds.
 */
#include "platform/civil_time.h"

#include <gtest/gtest.h>

using namespace civil;

TEST(CivilTime, RangeEndsMatchThePlatformOrigins) {
    EXPECT_EQ(-ToSeconds(1601, 1, 1), EpochOffset);
    EXPECT_EQ(ToSeconds(30800, 12, 31, 23, 59, 59), ClockLimit);
    const SystemTime t = FromSeconds(ClockLimit);
    EXPECT_EQ(t.wYear, 30800);
    EXPECT_EQ(t.wMonth, 12);
    EXPECT_EQ(t.wDay, 31);
    EXPECT_EQ(t.wSecond, 59);
}

TEST(CivilTime, RoundTripsAndWeekdaysAcrossTheRange) {
    // Weekdays count from Sunday as 0, so Thursday 1970-01-01 is 4.
    struct Case { int y, m, d, weekday; } cases[] = {
        {1601, 1, 1, 1}, {1970, 1, 1, 4}, {2000, 2, 29, 2}, {2026, 12, 18, 5}, {2100, 3, 1, 1}, {9999, 12, 31, 5},
    };
    for (const auto& c : cases) {
        const auto s = ToSeconds(c.y, c.m, c.d, 13, 14, 15);
        const SystemTime t = FromSeconds(s);
        EXPECT_EQ(t.wYear, c.y);
        EXPECT_EQ(t.wMonth, c.m);
        EXPECT_EQ(t.wDay, c.d);
        EXPECT_EQ(t.wHour, 13);
        EXPECT_EQ(t.wDayOfWeek, c.weekday) << c.y << "-" << c.m << "-" << c.d;
    }
}

TEST(CivilTime, OutOfRangeFieldsCarryOver) {
    EXPECT_EQ(ToSeconds(2025, 13, 1), ToSeconds(2026, 1, 1));
    EXPECT_EQ(ToSeconds(2026, 0, 1), ToSeconds(2025, 12, 1));
    // 2026 is no leap year, so day 29 of February is one past its end.
    EXPECT_EQ(ToSeconds(2026, 2, 29), ToSeconds(2026, 3, 1));
    EXPECT_EQ(DaysInMonth(1900, 2), 28);
    EXPECT_EQ(DaysInMonth(2000, 2), 29);
}
