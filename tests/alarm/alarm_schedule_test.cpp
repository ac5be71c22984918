/*
 * Checks when alarms ring next, given a table and a context with the clock, the time zones and a
 * random generator. NextRingTime answers for one alarm in minutes on that alarm's own clock, with
 * 0 for none, while the clock passed in is in seconds. FindNextAlarm picks the soonest alarm of
 * the table, and RingPreview prepares the time to display. The large table of cases covers date,
 * weekday and daily alarms; relative, random and zoned alarms have tests of their own, because
 * they depend on a target, on draws or on an offset.
 */
#include "alarm/alarm_schedule.h"
#include "alarm_test_util.h"
#include "zone/zone_entry.h"

#include <gtest/gtest.h>

namespace {

// Year 0 means every year, and a fixed year counts from 1990, so 35 is 2025. The rule moves a date
// off the weekend: for Sunday 10 August 2025, rule 1 gives Monday the 11th, 2 gives Friday the 8th
// and 4 gives Saturday the 9th. Rule 3 leaves a Saturday where it is.
AlarmEntry DateAlarm(int month, int day, int hour, int minute, int year = 0, int rule = 0) {
    AlarmEntry e = Daily(hour, minute);
    e.Type = AlarmTypeDate;
    e.Month = static_cast<std::int16_t>(month);
    e.Day = static_cast<std::int16_t>(day);
    e.Year = static_cast<std::int16_t>(year);
    e.WeekdayRule = rule;
    return e;
}

// The week is a set of bits from Sunday at 64 down to Saturday at 1, so Monday is 32. An empty set
// is allowed and never rings.
AlarmEntry WeekdayAlarm(int week, int hour, int minute) {
    AlarmEntry e = Daily(hour, minute);
    e.Type = AlarmTypeWeekday;
    e.Week = static_cast<std::int16_t>(week);
    return e;
}

// Puts the alarm alone in a table with a context that has only the clock set. That is enough for
// alarms on the computer's clock; relative alarms need a target in the table, and random ones a
// generator.
std::int64_t NextAt(const AlarmEntry& e, std::int64_t now) {
    const AlarmTable t = TableOf({e});
    ScheduleContext ctx;
    ctx.ClockSeconds = now;
    return NextRingTime(t, 0, ctx);
}

struct ScheduleCase {
    const char* name;
    AlarmEntry alarm;
    std::int64_t now;       // seconds, computer's wall clock
    std::int64_t expected;  // minutes, 0 none
};

// A ring must lie after the current minute: at 7:00:00 a daily 7:00 alarm already gives tomorrow.
// A day the month lacks is passed over, not shortened, so the 31st asked for in April rings on 31
// May. When an hourly alarm moves to a later day it starts at hour 0, not at the present hour.
class ScheduleTable : public ::testing::TestWithParam<ScheduleCase> {};

TEST_P(ScheduleTable, NextRing) {
    const ScheduleCase& c = GetParam();
    EXPECT_EQ(NextAt(c.alarm, c.now), c.expected) << c.name;
}

// Works on its own copy, so a case can wrap an alarm in place and switch it off.
AlarmEntry Off(AlarmEntry e) {
    e.ON = 0;
    return e;
}

// 2025-05-05 is a Monday; 2025-08-10 a Sunday; 2023-09-30 a Saturday.
INSTANTIATE_TEST_SUITE_P(
    Alarms, ScheduleTable,
    ::testing::Values(
        ScheduleCase{"daily before its minute", Daily(7, 0), Sec(2025, 5, 5, 6, 59, 59), Min(2025, 5, 5, 7, 0)},
        ScheduleCase{"daily in its minute", Daily(7, 0), Sec(2025, 5, 5, 7, 0, 0), Min(2025, 5, 6, 7, 0)},
        ScheduleCase{"daily at the minute's end", Daily(7, 0), Sec(2025, 5, 5, 7, 0, 59), Min(2025, 5, 6, 7, 0)},
        ScheduleCase{"daily across the year", Daily(0, 0), Sec(2025, 12, 31, 23, 59), Min(2026, 1, 1, 0, 0)},
        ScheduleCase{"disabled", Off(Daily(7, 0)), Sec(2025, 5, 5, 6, 0), 0},
        ScheduleCase{"every hour before", Daily(-1, 30), Sec(2025, 5, 5, 10, 29), Min(2025, 5, 5, 10, 30)},
        ScheduleCase{"every hour at", Daily(-1, 30), Sec(2025, 5, 5, 10, 30), Min(2025, 5, 5, 11, 30)},
        ScheduleCase{"monday after its time", WeekdayAlarm(32, 7, 0), Sec(2025, 5, 5, 8, 0), Min(2025, 5, 12, 7, 0)},
        ScheduleCase{"monday before its time", WeekdayAlarm(32, 7, 0), Sec(2025, 5, 5, 6, 0), Min(2025, 5, 5, 7, 0)},
        ScheduleCase{"saturday from monday", WeekdayAlarm(1, 7, 0), Sec(2025, 5, 5, 6, 0), Min(2025, 5, 10, 7, 0)},
        ScheduleCase{"no weekdays", WeekdayAlarm(0, 7, 0), Sec(2025, 5, 5, 6, 0), 0},
        ScheduleCase{"month end from january 31", DateAlarm(0, 0, 9, 0), Sec(2025, 1, 31, 10, 0), Min(2025, 2, 28, 9, 0)},
        ScheduleCase{"month end, leap year", DateAlarm(0, 0, 9, 0), Sec(2024, 1, 31, 10, 0), Min(2024, 2, 29, 9, 0)},
        ScheduleCase{"month end before its time", DateAlarm(0, 0, 9, 0), Sec(2025, 4, 30, 8, 0), Min(2025, 4, 30, 9, 0)},
        ScheduleCase{"1,7月 from march", DateAlarm(-8, 15, 9, 0), Sec(2025, 3, 1, 0, 0), Min(2025, 7, 15, 9, 0)},
        ScheduleCase{"1,7月 from august", DateAlarm(-8, 15, 9, 0), Sec(2025, 8, 1, 0, 0), Min(2026, 1, 15, 9, 0)},
        ScheduleCase{"6,12月 in december after", DateAlarm(-3, 1, 9, 0), Sec(2025, 12, 2, 0, 0), Min(2026, 6, 1, 9, 0)},
        ScheduleCase{"odd months in december", DateAlarm(-1, 5, 9, 0), Sec(2025, 12, 10, 0, 0), Min(2026, 1, 5, 9, 0)},
        ScheduleCase{"odd months, passed in an odd month", DateAlarm(-1, 5, 9, 0), Sec(2025, 3, 10, 0, 0), Min(2025, 5, 5, 9, 0)},
        ScheduleCase{"even months from january", DateAlarm(-2, 5, 9, 0), Sec(2025, 1, 10, 0, 0), Min(2025, 2, 5, 9, 0)},
        ScheduleCase{"every month, passed", DateAlarm(0, 15, 7, 30), Sec(2025, 5, 15, 8, 0), Min(2025, 6, 15, 7, 30)},
        ScheduleCase{"yearly, passed", DateAlarm(5, 5, 7, 0), Sec(2025, 5, 5, 8, 0), Min(2026, 5, 5, 7, 0)},
        ScheduleCase{"fixed year before", DateAlarm(5, 5, 7, 0, 35), Sec(2025, 1, 1, 0, 0), Min(2025, 5, 5, 7, 0)},
        ScheduleCase{"fixed year after", DateAlarm(5, 5, 7, 0, 35), Sec(2025, 5, 6, 0, 0), 0},
        ScheduleCase{"fixed year, every month", DateAlarm(0, 20, 7, 0, 36), Sec(2025, 5, 6, 0, 0), Min(2026, 1, 20, 7, 0)},
        ScheduleCase{"sunday 10th to friday", DateAlarm(0, 10, 9, 0, 0, 2), Sec(2025, 8, 1, 0, 0), Min(2025, 8, 8, 9, 0)},
        ScheduleCase{"sunday 10th to monday", DateAlarm(0, 10, 9, 0, 0, 1), Sec(2025, 8, 1, 0, 0), Min(2025, 8, 11, 9, 0)},
        ScheduleCase{"saturday to monday", DateAlarm(0, 9, 9, 0, 0, 1), Sec(2025, 8, 1, 0, 0), Min(2025, 8, 11, 9, 0)},
        ScheduleCase{"sunday only rule leaves saturday", DateAlarm(0, 9, 9, 0, 0, 3), Sec(2025, 8, 1, 0, 0), Min(2025, 8, 9, 9, 0)},
        ScheduleCase{"sunday to saturday", DateAlarm(0, 10, 9, 0, 0, 4), Sec(2025, 8, 1, 0, 0), Min(2025, 8, 9, 9, 0)},
        // A day the month does not have rings in the next month that has it.
        ScheduleCase{"31st computed in april", DateAlarm(0, 31, 9, 0), Sec(2025, 4, 5, 0, 0), Min(2025, 5, 31, 9, 0)},
        ScheduleCase{"31st after march's", DateAlarm(0, 31, 9, 0), Sec(2025, 3, 31, 10, 0), Min(2025, 5, 31, 9, 0)},
        ScheduleCase{"february 29 yearly", DateAlarm(2, 29, 9, 0), Sec(2025, 3, 1, 0, 0), Min(2028, 2, 29, 9, 0)},
        ScheduleCase{"february 30 never", DateAlarm(2, 30, 9, 0), Sec(2025, 3, 1, 0, 0), 0},
        // An hourly one rings at the first hour of the day it moves on to.
        ScheduleCase{"hourly twice a year on the 31st", DateAlarm(-6, 31, -1, 0), Sec(2027, 6, 13, 10, 15), Min(2028, 3, 31, 0, 0)},
        ScheduleCase{"hourly at :05 on the 31st", DateAlarm(-6, 31, -1, 5), Sec(2027, 6, 13, 10, 15), Min(2028, 3, 31, 0, 5)},
        ScheduleCase{"hourly monthly 31st from april", DateAlarm(0, 31, -1, 0), Sec(2025, 4, 5, 0, 0), Min(2025, 5, 31, 0, 0)},
        ScheduleCase{"midnight monthly 31st from april", DateAlarm(0, 31, 0, 0), Sec(2025, 4, 5, 0, 0), Min(2025, 5, 31, 0, 0)},
        ScheduleCase{"february 29 of a fixed common year", DateAlarm(2, 29, 9, 0, 35), Sec(2025, 1, 1, 0, 0), 0},
        // A passed month-end date moved off a weekend steps to the next month's end.
        ScheduleCase{"month end moved to friday, passed", DateAlarm(0, 0, 9, 0, 0, 2), Sec(2023, 9, 29, 10, 0), Min(2023, 10, 31, 9, 0)}));

TEST(RelativeAlarm, FollowsTargetAndPassesToNextYear) {
    AlarmEntry rel;
    rel.ON = AlarmOnEnabled;
    rel.Type = AlarmTypeRelative;
    // Targets are numbered from 1, so this names the daily alarm at index 0. Unit 3 counts days
    // and unit 4 hours.
    rel.RelTarget = 1;
    rel.RelAmount = 1;
    rel.RelUnit = 3;
    AlarmTable t = TableOf({Daily(7, 0), rel});
    ScheduleContext ctx;
    // One day before today's 7:00 has passed: a year on.
    ctx.ClockSeconds = Sec(2025, 5, 5, 6, 0);
    // The target rings on 5 May at 7:00, and one day before that is already past. The result is
    // that date a year later, not the day before the target's following ring.
    EXPECT_EQ(NextRingTime(t, 1, ctx), Min(2026, 5, 4, 7, 0));
    // Two hours before the target lies ahead.
    t.entries[1].RelUnit = 4;
    t.entries[1].RelAmount = 2;
    ctx.ClockSeconds = Sec(2025, 5, 5, 4, 0);
    // Two hours before 7:00 is 5:00, still ahead of the clock at 4:00, so no year is added.
    EXPECT_EQ(NextRingTime(t, 1, ctx), Min(2025, 5, 5, 5, 0));
    // After the target.
    t.entries[1].RelAfter = 1;
    EXPECT_EQ(NextRingTime(t, 1, ctx), Min(2025, 5, 5, 9, 0));
}

TEST(RelativeAlarm, BadTargetsNeverRing) {
    AlarmEntry rel;
    rel.ON = AlarmOnEnabled;
    rel.Type = AlarmTypeRelative;
    rel.RelUnit = 4;
    AlarmEntry otherRel = rel;
    otherRel.RelTarget = 1;
    // The order matters to the cases: number 1 is off, 2 is the alarm under test, 3 is itself
    // relative and 4 has no weekdays.
    AlarmTable t = TableOf({Off(Daily(7, 0)), rel, otherRel, WeekdayAlarm(0, 7, 0)});
    ScheduleContext ctx;
    ctx.ClockSeconds = Sec(2025, 5, 5, 4, 0);
    const struct {
        int target;
        const char* why;
    } cases[] = {{1, "target is off"}, {2, "target is itself"}, {3, "target is relative"},
                 {4, "target has no weekdays"}, {0, "no alarm 0"}, {99, "beyond the table"}};
    for (const auto& c : cases) {
        t.entries[1].RelTarget = static_cast<std::int16_t>(c.target);
        EXPECT_EQ(NextRingTime(t, 1, ctx), 0) << c.why;
        // RingTest gets no clock, yet must agree with NextRingTime that the alarm cannot ring.
        EXPECT_FALSE(RingTest(t, 1)) << c.why;
    }
}

TEST(RandomAlarm, DrawsAroundOnePeriodAndKeepsAComingDraw) {
    AlarmEntry e;
    e.ON = AlarmOnEnabled;
    e.Type = AlarmTypeRandom;
    e.RandomCount = 1;
    e.RandomUnit = 3;
    AlarmTable t = TableOf({e});
    ScheduleContext ctx;
    ctx.ClockSeconds = Sec(2025, 5, 5, 12, 0, 30);
    const std::int64_t nowMin = Min(2025, 5, 5, 12, 0);
    // The extremes of four draws of 0..32767 taken modulo 1440 and divided by 3.
    ScriptedRandom late({1439, 0, 0, 1439});
    ctx.random = &late;
    // The period is one day, 1440 minutes. Each draw is divided by 3 before it is used, so 1439
    // gives 479. The first and last draws add and the middle two subtract: 1440 + 479 + 479 =
    // 2398.
    EXPECT_EQ(NextRingTime(t, 0, ctx), nowMin + 2398);
    ScriptedRandom early({0, 1439, 1439, 0});
    ctx.random = &early;
    // The opposite extreme, with only the subtracted draws at their largest: 1440 - 479 - 479 =
    // 482.
    EXPECT_EQ(NextRingTime(t, 0, ctx), nowMin + 482);
    // The real generator stays within the same bounds.
    AlarmRandom real;
    real.SeedFromLocalSeconds(ctx.ClockSeconds);
    ctx.random = &real;
    for (int k = 0; k < 200; ++k) {
        // The drawn time is not kept in the table by this call, so each pass draws anew.
        const std::int64_t next = NextRingTime(t, 0, ctx);
        ASSERT_GE(next - nowMin, 482);
        ASSERT_LE(next - nowMin, 2398);
    }
    // A drawn time that has not come yet is kept.
    t.entries[0].Next = nowMin + 5;
    // Five minutes ahead lies below the smallest possible draw of 482, so this can only be the
    // stored time. Without keeping it, each recalculation would move the alarm.
    EXPECT_EQ(NextRingTime(t, 0, ctx), nowMin + 5);
}

TEST(RandomAlarm, GeneratorIsTheSeededSequence) {
    AlarmRandom a, b;
    a.Seed(12345);
    b.Seed(12345);
    for (int k = 0; k < 50; ++k) {
        const int v = a.Next();
        // Equal seeds must give equal sequences, with each number within 0 to 32767.
        ASSERT_EQ(v, b.Next());
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 32767);
    }
    AlarmRandom c;
    c.Seed(1);
    EXPECT_EQ(c.Next(), 41);  // the first number of seed 1
}

// Sets up three zones and a computer in Japan at noon on 10 January 2025. Alarms name zones from
// 1, so 1 is London and 3 is Tokyo, and 0 stands for the computer's own clock.
class ZoneAlarm : public ::testing::Test {
protected:
    void SetUp() override {
        std::vector<ZoneEntry> entries(3);
        entries[0].currentOffset = 0;      // London in winter
        entries[1].currentOffset = -300;   // New York
        entries[2].currentOffset = 540;    // Tokyo
        zones.SetEntries(entries);
        // The context only points to the list, which is why both are members of the fixture and
        // live equally long.
        ctx.zones = &zones;
        // The sign is opposite to the offsets above: Tokyo is +540 minutes as a zone and -540 as
        // the computer's bias.
        ctx.ComputerBias = -540;           // the computer is in Japan
        ctx.ClockSeconds = Sec(2025, 1, 10, 12, 0);
    }
    ZoneList zones;
    ScheduleContext ctx;
};

TEST_F(ZoneAlarm, SameOffsetAsComputerIsLikeLocal) {
    AlarmEntry e = Daily(7, 0);
    e.Zone = 3;
    const AlarmTable t = TableOf({e, Daily(7, 0)});
    EXPECT_EQ(NextRingTime(t, 0, ctx), NextRingTime(t, 1, ctx));
    // Noon has passed 7:00 on both clocks, so both alarms give the next morning.
    EXPECT_EQ(NextRingTime(t, 0, ctx), Min(2025, 1, 11, 7, 0));
}

TEST_F(ZoneAlarm, FollowsTheZoneWallClock) {
    // 12:00 in Tokyo is 03:00 in London: 7:00 London is today, 16:00 in Tokyo.
    AlarmEntry london = Daily(7, 0);
    london.Zone = 1;
    AlarmEntry local = Daily(15, 0);
    const AlarmTable t = TableOf({local, london});
    // The answer is in London time and must not be compared directly with the other alarm's
    // minutes.
    EXPECT_EQ(NextRingTime(t, 1, ctx), Min(2025, 1, 10, 7, 0));
    // On the computer's clock London's 7:00 is 16:00, later than the local 15:00. Comparing the
    // unconverted times would pick London.
    EXPECT_EQ(FindNextAlarm(t, ctx), 0);
    AlarmTable later = t;
    later.entries[0].Hour = 17;
    // With the local alarm at 17:00, London's 16:00 comes first.
    EXPECT_EQ(FindNextAlarm(later, ctx), 1);
    // The current time is passed on the alarm's own clock. In the result ringSeconds stays in
    // London time, while dateTime is turned into the computer's time for display, nine hours
    // later.
    const RingPreviewResult p = RingPreview(later, 1, ctx.WallSeconds(london), 0, ctx);
    EXPECT_EQ(p.verdict, 1);
    EXPECT_EQ(p.ringSeconds, Sec(2025, 1, 10, 7, 0));
    EXPECT_EQ(civil::ToSeconds(p.dateTime), Sec(2025, 1, 10, 16, 0));
    // A zone beyond the list follows the computer's clock.
    AlarmEntry stray = Daily(15, 0);
    stray.Zone = 7;
    EXPECT_EQ(NextRingTime(TableOf({stray}), 0, ctx), Min(2025, 1, 10, 15, 0));
}

TEST(FindNextAlarm, SoonestWithTiesToTheLowerIndex) {
    ScheduleContext ctx;
    ctx.ClockSeconds = Sec(2025, 5, 5, 6, 0);
    // Two alarms ring at 8:00, and the lower index wins although a later ring stands before it in
    // the table.
    EXPECT_EQ(FindNextAlarm(TableOf({Daily(9, 0), Daily(8, 0), Daily(8, 0)}), ctx), 1);
    // Alarms that are off or have no weekday take no part, and with none left the answer is -1, as
    // for an empty table.
    EXPECT_EQ(FindNextAlarm(TableOf({Off(Daily(9, 0)), WeekdayAlarm(0, 7, 0)}), ctx), -1);
    EXPECT_EQ(FindNextAlarm(TableOf({}), ctx), -1);
}

TEST(RingPreview, VerdictAndShownTime) {
    ScheduleContext ctx;
    ctx.ClockSeconds = Sec(2025, 5, 5, 6, 0);
    const AlarmTable t = TableOf({Daily(7, 30), WeekdayAlarm(0, 7, 0)});
    RingPreviewResult p = RingPreview(t, 0, ctx.ClockSeconds, 0, ctx);
    EXPECT_EQ(p.verdict, 1);
    EXPECT_EQ(civil::ToSeconds(p.dateTime), Sec(2025, 5, 5, 7, 30));
    p = RingPreview(t, 0, ctx.ClockSeconds, 2, ctx);
    // Mode 2 shows the present time instead of the ring.
    EXPECT_EQ(civil::ToSeconds(p.dateTime), ctx.ClockSeconds);
    // An alarm that cannot ring is told by the verdict -1.
    EXPECT_EQ(RingPreview(t, 1, ctx.ClockSeconds, 0, ctx).verdict, -1);
}

}  // namespace
