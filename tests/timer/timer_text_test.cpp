/*
 * Checks the rules behind the timer window with plain numbers, without creating a window. One part
 * covers the texts for a length, the running time, the tooltip and the look; another covers how
 * the client area is split. The fade tests drive one object in its order of use: Configure sets
 * the levels, Approach starts fading out, Tick moves one step until it returns false, and
 * LeaveCheck decides when to fade back.
 */
#include "platform/civil_time.h"
#include "timer/timer_layout.h"
#include "timer/timer_text.h"

#include <gtest/gtest.h>

using namespace timerflag;

TEST(TimerText, LengthByUnitBits) {
    EXPECT_EQ(FormatTimerLength(UnitSeconds, 90), "90秒");
    EXPECT_EQ(FormatTimerLength(UnitMinutes, 180), "3分");
    EXPECT_EQ(FormatTimerLength(0, 179), "2分");  // no unit bit: minutes, whole ones
    EXPECT_EQ(FormatTimerLength(UnitHours, 7200), "2時間");
    EXPECT_EQ(FormatTimerLength(UnitDays | UnitHours, 172800), "2日");  // days win
    EXPECT_EQ(TimerEndText(UnitHours, 7200), "2時間 過ぎました。");
    EXPECT_EQ(TimerEndTitle(), "マルボリン・タイマー");
}

TEST(TimerText, WindowTextsInBothForms) {
    // Minutes and seconds below ten are padded with a zero in the English form and with a blank in
    // the Japanese one, while the seconds-only form uses a blank in both. The last row is 86400 +
    // 3600 + 60 + 1, so each part shows 1.
    const struct { std::int32_t flag; std::int64_t v; const char* en; const char* ja; } cases[] = {
        {UnitMinutes, 0, "00:00", " 0分 0秒"},
        {UnitMinutes, 61, "01:01", " 1分 1秒"},
        {UnitMinutes, 180, "03:00", " 3分 0秒"},
        {UnitSeconds, 90, "90sec", "90秒"},
        {UnitSeconds, 5, " 5sec", " 5秒"},
        {UnitHours, 3723, "1:02:03", "1時間 2分 3秒"},
        {UnitDays, 172800, "2days. 0:00:00", "2日 0時間 0分 0秒"},
        {UnitDays, 90061, "1days. 1:01:01", "1日 1時間 1分 1秒"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TimerTimeText(c.flag, c.v, false), QString::fromUtf8(c.en)) << c.v;
        EXPECT_EQ(TimerTimeText(c.flag, c.v, true), QString::fromUtf8(c.ja)) << c.v;
    }
}

TEST(TimerText, ShownValueCountsUpOrDown) {
    // The arguments are the flags, the full length and the seconds left. Counting up shows the
    // difference, 180 - 1 = 179; with CountDown the seconds left are shown as they are.
    EXPECT_EQ(TimerShownValue(UnitMinutes, 180, 180), 0);
    EXPECT_EQ(TimerShownValue(UnitMinutes, 180, 1), 179);
    EXPECT_EQ(TimerShownValue(UnitMinutes | CountDown, 180, 1), 1);
    // 180 - 500 would be -320 and is held at 0.
    EXPECT_EQ(TimerShownValue(UnitMinutes, 180, 500), 0);  // a damaged count never shows negative
}

TEST(TimerText, TooltipLinesWithDateFromTwoHours) {
    const std::int64_t end = civil::ToSeconds(2026, 1, 5, 11, 0, 0);
    // The start is the end minus the length: 11:00 less 7200 seconds is 9:00. Exactly two hours
    // already brings the date, while 180 seconds gives times only.
    EXPECT_EQ(TimerTipText(7200, end), "開始時間 2026/1/5(月)  9:00:00\n終了時間 2026/1/5(月) 11:00:00");
    EXPECT_EQ(TimerTipText(180, end), "開始時間 10:57:00\n終了時間 11:00:00");
    EXPECT_EQ(TimerTipTitle(UnitMinutes, 180), "マルボリン タイマー <3分>");
}

TEST(TimerText, LookTurnsAtTenSecondsAndAtTheEnd) {
    EXPECT_EQ(TimerLookFor(11), TimerLook::Normal);
    EXPECT_EQ(TimerLookFor(10), TimerLook::Warning);
    EXPECT_EQ(TimerLookFor(1), TimerLook::Warning);
    EXPECT_EQ(TimerLookFor(0), TimerLook::Ended);
    // A state value is a huge number, so it has to be recognised before the comparison with ten
    // seconds, or it would pass for Normal.
    EXPECT_EQ(TimerLookFor(0x70000002), TimerLook::Ended);
}

TEST(TimerLayout, TextAndBarShareTheClientArea) {
    // 86 high: p = 86 - 64 = 22, bar 18 high at y 64.
    TimerLayout l = LayoutTimerWindow(305, 86);
    // The bar is inset by 5 on both sides, 305 - 10 = 295, and p loses 4 pixels, 22 - 4 = 18. The
    // text ends one pixel above the bar.
    EXPECT_EQ(l.text, (TimerRect{0, 0, 305, 63}));
    EXPECT_EQ(l.bar, (TimerRect{5, 64, 295, 18}));
    // 40 high: p = 10 is raised to 11 and the thin bar loses only 2 pixels.
    l = LayoutTimerWindow(200, 40);
    // The bar starts at 40 - 11 = 29 and is 11 - 2 = 9 high.
    EXPECT_EQ(l.text, (TimerRect{0, 0, 200, 28}));
    EXPECT_EQ(l.bar, (TimerRect{5, 29, 190, 9}));
}

TEST(TimerFade, FadesOutAndBackInSteps) {
    TimerFade f;
    f.Configure(192, true);  // normal 192, hidden 64, step 35
    ASSERT_EQ(f.Step(), 35);
    ASSERT_TRUE(f.Approach(true, false));
    std::vector<int> out;
    while (f.Tick()) out.push_back(f.current);
    // Tick returns false on the step that reaches the target, so the last value is added after the
    // loop. From 87 a full step would give 52, which is held at 64.
    out.push_back(f.current);
    EXPECT_EQ(out, (std::vector<int>{157, 122, 87, 64}));
    EXPECT_FALSE(f.Approach(true, false));  // already hidden

    // The counter runs 3 -> 2 -> 1, then the pointer outside starts the fade in.
    EXPECT_FALSE(f.LeaveCheck(true, false, false));
    EXPECT_TRUE(f.LeaveCheck(true, false, false));
    std::vector<int> in;
    while (f.Tick()) in.push_back(f.current);
    in.push_back(f.current);
    // The way back is held in the same manner: 169 + 35 = 204 stops at 192.
    EXPECT_EQ(in, (std::vector<int>{99, 134, 169, 192}));
    EXPECT_EQ(f.counter, 0);
}

TEST(TimerFade, StaysHiddenWhilePointerInsideAndShiftBringsItBack) {
    TimerFade f;
    // The 192 is ignored for an opaque window, which fades back to 255.
    f.Configure(192, false);  // opaque window: normal 255, hidden 64
    EXPECT_FALSE(f.Approach(false, false));  // option off
    EXPECT_FALSE(f.Approach(true, true));    // Shift held
    ASSERT_TRUE(f.Approach(true, false));
    EXPECT_FALSE(f.LeaveCheck(true, true, false));
    EXPECT_FALSE(f.LeaveCheck(true, true, false));
    // Two checks were enough with the pointer outside. A third one here shows that the countdown
    // does not run while the pointer is inside.
    EXPECT_FALSE(f.LeaveCheck(true, true, false));  // still inside: stays hidden
    EXPECT_TRUE(f.LeaveCheck(true, true, true));    // Shift shows it again
    EXPECT_EQ(f.target, 255);
}
