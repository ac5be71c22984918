// The day calendar's layout, date steps, countdowns and background choice.
#include "calendar/day_calendar_background.h"
#include "calendar/day_calendar_countdown.h"
#include "calendar/day_calendar_layout.h"
#include "calendar/day_calendar_stepping.h"
#include "calendar/test_dates.h"
#include "support/qt_print.h"

#include <gtest/gtest.h>

namespace {

// Checks the rules behind the day calendar that need no window: where its parts lie, how the spin
// and the wheel move the date, when its timers act, and which background is drawn. The step
// functions return a new date, which ExpectDate compares with a Ymd. The countdowns keep state
// between calls instead: each call stands for one second, and true is returned on the call at
// which the caller has to act. The order of the calls in those tests therefore matters.
struct Ymd {
    int y, m, d;
};

// The weekday is worked out afresh from the wanted date, so a step that moves the day but leaves
// the old wDayOfWeek fails.
void ExpectDate(const civil::SystemTime& t, Ymd want, const char* what) {
    EXPECT_EQ(t.wYear, want.y) << what;
    EXPECT_EQ(t.wMonth, want.m) << what;
    EXPECT_EQ(t.wDay, want.d) << what;
    EXPECT_EQ(t.wDayOfWeek, civil::WeekdayFromDays(civil::DaysFromCivil(want.y, want.m, want.d))) << what;
}

}  // namespace

TEST(DayCalendarLayout, TwelfthsOfTheHeight) {
    // 295 high: u = 24, the information takes what the eight twelfths leave.
    const DayCalendarLayout l = LayoutDayCalendar(295, 295);
    // 295 / 12 is 24 in whole numbers. Header, big day and weekday take 2 + 4 + 2 units, 192 in
    // all, so the information gets 295 - 192 = 103 and the rounding loss of the unit ends up
    // there.
    EXPECT_EQ(l.unit, 24);
    EXPECT_EQ(l.header, (DayCalendarRect{0, 0, 295, 48}));
    EXPECT_EQ(l.bigDay, (DayCalendarRect{59, 48, 177, 96}));
    // Rectangles are x, y, width and height. The big day ends at 59 + 177 = 236, so the spin at
    // 268 lies in the margin to its right, while the distance text fills the 59 to its left.
    EXPECT_EQ(l.spin, (DayCalendarRect{268, 72, 18, 36}));
    EXPECT_EQ(l.distance, (DayCalendarRect{0, 72, 59, 72}));
    EXPECT_EQ(l.weekday, (DayCalendarRect{0, 144, 295, 48}));
    EXPECT_EQ(l.info, (DayCalendarRect{0, 192, 295, 103}));
    EXPECT_EQ(l.headerFontHeight, 24);
    EXPECT_EQ(l.bigDayFontHeight, 96);
    EXPECT_EQ(l.infoFontHeight, 19);  // 24 * 8 / 10, rounded down
}

TEST(DayCalendarStepping, SpinMovesByDaysAcrossMonthsAndTheTableEnds) {
    ExpectDate(StepDayCalendarDays(Date(2026, 3, 1), -1), {2026, 2, 28}, "back over February");
    ExpectDate(StepDayCalendarDays(Date(2050, 12, 31), 1), {2051, 1, 1}, "the spin is not held to 2050");
    ExpectDate(StepDayCalendarDays(Date(1900, 1, 1), -1), {1899, 12, 31}, "nor to 1900");
    ExpectDate(StepDayCalendarDays(Date(1601, 1, 1), -1), {1601, 1, 1}, "the first nameable day");
    ExpectDate(StepDayCalendarDays(Date(9999, 12, 31), 1), {9999, 12, 31}, "the last one");
}

TEST(DayCalendarStepping, WheelStepsAndClamps) {
    // A plain turn steps one day first, and only then are year and month held to 1900 to 2050 with
    // the new day number kept. So 31 December 2050 becomes 1 January 2051 and then 1 December
    // 2050, which is a jump back of thirty days.
    const struct {
        Ymd from;
        int delta;
        bool ctrl;
        Ymd want;
        const char* what;
    } cases[] = {
        {{2026, 2, 10}, 120, false, {2026, 2, 9}, "a positive delta goes back a day"},
        {{2026, 2, 10}, -120, false, {2026, 2, 11}, "a negative one forward"},
        {{2050, 12, 31}, -120, false, {2050, 12, 1}, "1 January 2051 is held to December 2050"},
        {{1900, 1, 1}, 120, false, {1900, 1, 31}, "31 December 1899 is held to January 1900"},
        {{2026, 1, 10}, -120, true, {2026, 2, 10}, "Ctrl: a month, the day kept"},
        {{2026, 12, 15}, -120, true, {2027, 1, 15}, "into the next year"},
        {{2026, 1, 15}, 120, true, {2025, 12, 15}, "into the previous year"},
        {{2026, 1, 31}, -120, true, {2026, 2, 28}, "31 February becomes its last day"},
        {{2050, 12, 5}, -120, true, {2050, 12, 5}, "no month after December 2050"},
        {{1900, 1, 5}, 120, true, {1900, 1, 5}, "none before January 1900"},
        {{2026, 2, 10}, 0, false, {2026, 2, 10}, "no delta, no step"},
    };
    for (const auto& c : cases) ExpectDate(StepDayCalendarWheel(Date(c.from.y, c.from.m, c.from.d), c.delta, c.ctrl), c.want, c.what);
    // 10 January 2026 is a Saturday, so a weekday merely carried over from the old date would show
    // here as 6.
    EXPECT_EQ(StepDayCalendarWheel(Date(2026, 1, 10), -120, true).wDayOfWeek, 2);  // 10 February 2026, 火曜日
}

TEST(DayCalendarCountdown, ReturnAndSpinCountdowns) {
    DayCalendarCountdowns c;
    EXPECT_FALSE(c.ReturnSecond(true));  // off until the day is changed
    c.DayChanged();
    // These ten calls must not use up any time: the count below still has to reach the full
    // kReturnSeconds.
    for (int i = 0; i < 10; ++i) EXPECT_FALSE(c.ReturnSecond(false));  // held while the option is off
    // The loop counts the calls that return false; the one that fires is not counted, hence the +
    // 1 below. The limit of 1000 ends the test if the countdown does not fire.
    int seconds = 0;
    while (!c.ReturnSecond(true)) ASSERT_LT(++seconds, 1000);
    EXPECT_EQ(seconds + 1, DayCalendarCountdowns::kReturnSeconds);
    // -1 is the off state, so the countdown fires once and then rests until the day is changed
    // again.
    EXPECT_EQ(c.returnCountdown, -1);
    EXPECT_FALSE(c.ReturnSecond(true));

    // The spin has a countdown of its own: the many ReturnSecond calls above have not shortened
    // it.
    int hideAfter = 0;
    while (!c.SpinSecond()) ASSERT_LT(++hideAfter, 100);
    EXPECT_EQ(hideAfter + 1, DayCalendarCountdowns::kSpinSeconds);
    EXPECT_FALSE(c.SpinSecond());
}

TEST(DayCalendarCountdown, LeaveCheckOfTheFade) {
    int counter = 3;  // the mouse has just come near
    EXPECT_FALSE(DayCalendarLeaveSecond(counter, true, true, false));
    EXPECT_FALSE(DayCalendarLeaveSecond(counter, true, true, false));
    EXPECT_EQ(counter, 1);
    // With the pointer still on the window the counter must not run down to 0, because 0 means
    // shown and the call after this one could then no longer bring the window back.
    EXPECT_FALSE(DayCalendarLeaveSecond(counter, true, true, false));  // pointer still on it
    EXPECT_TRUE(DayCalendarLeaveSecond(counter, true, false, false));  // gone: back in
    EXPECT_EQ(counter, 0);
    EXPECT_FALSE(DayCalendarLeaveSecond(counter, true, false, false)); // shown: nothing to do

    counter = 3;
    EXPECT_TRUE(DayCalendarLeaveSecond(counter, true, true, true));    // Shift brings it back at once
    // The counter is set again because the call before has changed it.
    counter = 2;
    EXPECT_TRUE(DayCalendarLeaveSecond(counter, false, true, false));  // option off: not stuck faded
}

TEST(DayCalendarBackground, SolidWhenChosenOrSeeThrough) {
    EXPECT_EQ(DayCalendarBackground(0, 0), 0);
    EXPECT_EQ(DayCalendarBackground(2, 0), 2);
    EXPECT_EQ(DayCalendarBackground(9, 0), 9);
    // Only the see-through bit forces the solid background; the two other layer bits on the next
    // line leave the choice alone.
    EXPECT_EQ(DayCalendarBackground(2, kLayerDaySeeThrough), 0);
    EXPECT_EQ(DayCalendarBackground(2, kLayerDayTranslucent | kLayerDayPassThrough), 2);
    // Choices run from 0 to 9, and a number outside them falls back to solid instead of to the
    // nearest pattern.
    EXPECT_EQ(DayCalendarBackground(10, 0), 0);
    EXPECT_EQ(DayCalendarBackground(-1, 0), 0);
    // The position in this list is the choice number. The digits in the names do not follow it:
    // choice 2 is BackBitmap1 and choice 7 is BackBitmap_011, while the label of choice 7 says 7.
    const char* const names[] = {"", "patbmp8", "BackBitmap1", "BackBitmap2", "BackBitmap3",
                                 "BackBitmap4", "BackBitmap5", "BackBitmap_011", "BackBitmap_021", "BackBitmap_031"};
    for (int i = 0; i < 10; ++i) EXPECT_EQ(DayCalendarPatternName(i), QString::fromLatin1(names[i])) << i;
    EXPECT_EQ(DayCalendarPatternLabel(0), "単色");
    EXPECT_EQ(DayCalendarPatternLabel(7), "パターン - 7");
}
