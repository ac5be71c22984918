/*
 * Checks what the timer dialog derives from an amount and a unit index from 0 to 3: the length in
 * seconds, the unit flag and the button text.
 */
#include "timer/timer_dialog_rules.h"

#include <gtest/gtest.h>

TEST(TimerDialogRules, StartsInEachUnit) {
    // Each step of the index doubles the flag, from 0x10 to 0x80. The last row comes to 86,313,600
    // seconds.
    const struct { int amount; int unit; std::int64_t seconds; std::int32_t flag; const char* button; } cases[] = {
        {90, 0, 90, 0x10, "90秒 タイマー開始(&S)"},
        {3, 1, 180, 0x20, "3分 タイマー開始(&S)"},
        {2, 2, 7200, 0x40, "2時間 タイマー開始(&S)"},
        {999, 3, 999 * 86400LL, 0x80, "999日 タイマー開始(&S)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TimerStartSeconds(c.amount, c.unit), c.seconds);
        EXPECT_EQ(TimerUnitFlag(c.unit), c.flag);
        EXPECT_EQ(TimerStartButtonText(c.amount, c.unit), QString::fromUtf8(c.button));
    }
    // 999 days stay below the longest count a running timer can hold.
    EXPECT_LT(TimerStartSeconds(999, 3), 90000000);
}
