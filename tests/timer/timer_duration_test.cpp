/*
 * Feeds ParseTimerDuration a table of accepted texts, checked for seconds and unit flag, and a
 * list of refused ones, which must also fill in the problem text.
 */
#include "timer/timer_duration.h"

#include "support/qt_print.h"

#include <gtest/gtest.h>

// The flag is the largest unit dividing the length evenly: 120s gives 0x20 (minutes), and so does
// 1h30m, 90 whole minutes.
TEST(TimerDuration, LengthsAndTheirUnits) {
    const struct {
        const char* text;
        std::int64_t seconds;
        int unit;
    } cases[] = {
        {"90s", 90, 0x10},     {"3m", 180, 0x20},      {"2h", 7200, 0x40},   {"1d", 86400, 0x80},
        {"1h30m", 5400, 0x20}, {"1D2H", 93600, 0x40},  {"5", 300, 0x20},     {" 120s ", 120, 0x20},
        {"1m1s", 61, 0x10},    {"1041d", 89942400, 0x80},
    };
    for (const auto& c : cases) {
        const auto d = ParseTimerDuration(QString::fromLatin1(c.text));
        ASSERT_TRUE(d) << c.text;
        EXPECT_EQ(d->seconds, c.seconds) << c.text;
        EXPECT_EQ(d->unitFlag, c.unit) << c.text;
    }
}

// 1041d (89942400 seconds) passes above, 1042d (90028800) does not.
TEST(TimerDuration, WhatIsNotALengthIsRefused) {
    for (const char* text : {"", "0s", "0", "3x", "m", "1h1h", "-5m", "1.5h", "1042d", "9999999999s", "3 m"}) {
        QString problem;
        EXPECT_FALSE(ParseTimerDuration(QString::fromLatin1(text), &problem)) << text;
        EXPECT_FALSE(problem.isEmpty()) << text;
    }
}
