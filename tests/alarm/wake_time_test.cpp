/*
 * Checks how a wake time is chosen from a table of alarms, an optional timer end and extra rings.
 * Small helpers each change one property of an entry or of the inputs, so a row of the parameter
 * table reads as a description of its situation. Each row is first scheduled for its own moment
 * and then passed to NextWakeTime with the same context. Two separate tests cover what the rows
 * cannot express: a random draw already stored in the entry, and an alarm kept in another time
 * zone.
 */
#include "alarm/wake_time.h"
#include "alarm_test_util.h"
#include "zone/zone_entry.h"

#include <gtest/gtest.h>

namespace {

AlarmEntry Waking(AlarmEntry e) {
    e.Wake = 1;
    return e;
}

// Alarms whose Next the clock has brought up to date, as after a load or check.
AlarmTable Scheduled(std::vector<AlarmEntry> entries, const ScheduleContext& ctx) {
    AlarmTable t = TableOf(std::move(entries));
    // NextRingTime gets the whole table and an index, because the ring of a relative entry depends
    // on another entry. Next must be filled in before NextWakeTime is asked.
    for (int i = 0; i < t.Count(); ++i) t.entries[std::size_t(i)].Next = NextRingTime(t, i, ctx);
    return t;
}

struct WakeCase {
    const char* name;
    std::vector<AlarmEntry> alarms;
    WakeInputs in;
    std::int64_t now;
    std::int64_t wake;  // 0 none
    int alarm;          // index the wake is for, kWakeForTimer, or -1
};

class WakeTable : public ::testing::TestWithParam<WakeCase> {};

TEST_P(WakeTable, WakesBeforeTheEarliestWakingRing) {
    const WakeCase& c = GetParam();
    ScheduleContext ctx;
    ctx.ClockSeconds = c.now;
    const WakeTime w = NextWakeTime(Scheduled(c.alarms, ctx), ctx, c.in);
    EXPECT_EQ(w.wakeSeconds, c.wake) << c.name;
    // Rows without a wake carry -1 as their alarm; that value is not compared, as no ring was
    // chosen.
    if (c.wake) {
        EXPECT_EQ(w.ring.alarm, c.alarm) << c.name;
    }
}

// The target counts from 1: Relative(1, 2) in second place refers to the 9:00 alarm at index 0,
// rings at 7:00 and wakes at 6:59. As the sole entry, Relative(1, 1) names itself and so has no
// ring.
AlarmEntry Relative(int target, int hoursBefore) {
    AlarmEntry e = Daily(0, 0);
    e.Type = AlarmTypeRelative;
    e.RelTarget = static_cast<std::int16_t>(target);
    e.RelUnit = 4;
    e.RelAmount = static_cast<std::int16_t>(hoursBefore);
    e.Month = 0;  // every month, so that the passed day moves by a month
    return e;
}

// A ring put off by a snooze to `minute` (a Next of its own stays as scheduled).
AlarmEntry Snoozed(AlarmEntry e, std::int64_t minute) {
    // Snooze counts in minutes, like Next, while the clock and the wake times count in seconds.
    e.Snooze = minute;
    return e;
}

// Leaves Wake set, so a row can show that a waking alarm which is switched off gives no wake.
AlarmEntry Off(AlarmEntry e) {
    e.ON = 0;
    return e;
}

const std::int64_t kNow = Sec(2027, 1, 5, 6, 0);

// A WakeInputs left at its defaults leads by 60 s, which the rows with {} rely on.
WakeInputs Lead(int seconds) {
    WakeInputs in;
    in.leadSeconds = seconds;
    return in;
}
WakeInputs Timer(std::int64_t end) {
    WakeInputs in;
    in.timerEndSeconds = end;
    return in;
}
WakeInputs Extra(std::int64_t ring) {
    WakeInputs in;
    in.extraRings = {{ring, 0}};
    return in;
}

// The wake is the ring less the lead: 7:30 with 600 s gives 7:20. If that moment is already past,
// the ring itself is used: at 6:00:30 a 6:01 ring would need 6:00:00, so the wake is 6:01. A ring
// exactly at the current minute counts as passed, hence 5:59 on the next day for 6:00.
INSTANTIATE_TEST_SUITE_P(
    Rings, WakeTable,
    ::testing::Values(
        WakeCase{"a waking daily alarm, 60 s ahead", {Waking(Daily(7, 30))}, {}, kNow, Sec(2027, 1, 5, 7, 29), 0},
        WakeCase{"an earlier alarm that does not wake is passed over",
                 {Daily(6, 30), Waking(Daily(7, 30))}, {}, kNow, Sec(2027, 1, 5, 7, 29), 1},
        WakeCase{"the earliest of two waking alarms", {Waking(Daily(9, 0)), Waking(Daily(8, 0))}, {}, kNow,
                 Sec(2027, 1, 5, 7, 59), 1},
        WakeCase{"no waking alarm", {Daily(7, 30), Off(Waking(Daily(7, 0)))}, {}, kNow, 0, -1},
        WakeCase{"a waking alarm that cannot ring", {Waking(Relative(1, 1))}, {}, kNow, 0, -1},
        WakeCase{"the stored lead", {Waking(Daily(7, 30))}, Lead(600), kNow, Sec(2027, 1, 5, 7, 20), 0},
        WakeCase{"no lead", {Waking(Daily(7, 30))}, Lead(0), kNow, Sec(2027, 1, 5, 7, 30), 0},
        WakeCase{"a damaged lead is the default", {Waking(Daily(7, 30))}, Lead(-5), kNow, Sec(2027, 1, 5, 7, 29), 0},
        WakeCase{"a ring within the lead wakes at the ring", {Waking(Daily(6, 1))}, {}, Sec(2027, 1, 5, 6, 0, 30),
                 Sec(2027, 1, 5, 6, 1), 0},
        WakeCase{"the minute now has passed: tomorrow", {Waking(Daily(6, 0))}, {}, kNow, Sec(2027, 1, 6, 5, 59), 0},
        WakeCase{"a relative alarm two hours before its target",
                 {Daily(9, 0), Waking(Relative(1, 2))}, {}, kNow, Sec(2027, 1, 5, 6, 59), 1},
        WakeCase{"the timer", {Waking(Daily(9, 0))}, Timer(Sec(2027, 1, 5, 6, 10)), kNow, Sec(2027, 1, 5, 6, 9),
                 kWakeForTimer},
        WakeCase{"the timer after the alarm", {Waking(Daily(6, 5))}, Timer(Sec(2027, 1, 5, 6, 10)), kNow,
                 Sec(2027, 1, 5, 6, 4), 0},
        WakeCase{"a timer that has ended", {}, Timer(Sec(2027, 1, 5, 5, 0)), kNow, 0, -1},
        WakeCase{"a snoozed ring of a waking alarm", {Waking(Snoozed(Daily(5, 50), Min(2027, 1, 5, 6, 10)))}, {},
                 kNow, Sec(2027, 1, 5, 6, 9), 0},
        WakeCase{"a snoozed ring of an alarm that does not wake", {Snoozed(Daily(5, 50), Min(2027, 1, 5, 6, 10))},
                 {}, kNow, 0, -1},
        WakeCase{"another ring handed in", {Waking(Daily(9, 0))}, Extra(Sec(2027, 1, 5, 6, 5)), kNow,
                 Sec(2027, 1, 5, 6, 4), 0}));

TEST(WakeTime, RandomAlarmWakesForItsDrawAndLeavesANewDrawToTheCheck) {
    AlarmEntry e = Waking(Daily(0, 0));
    e.Type = AlarmTypeRandom;
    ScheduleContext ctx;
    ctx.ClockSeconds = kNow;
    // A draw is on hand, so the missing wake further down does not come from a lack of random
    // numbers.
    ScriptedRandom random({7});
    ctx.random = &random;
    e.Next = Min(2027, 1, 5, 18, 17);
    // Built with TableOf and not with Scheduled, which would overwrite the Next set by hand.
    AlarmTable t = TableOf({e});
    EXPECT_EQ(NextWakeTime(t, ctx, {}).wakeSeconds, Sec(2027, 1, 5, 18, 16));
    // A draw that has passed is not replaced here (it would not be the one
    // that rings): no wake until the check draws again.
    t.entries[0].Next = Min(2027, 1, 5, 5, 0);
    EXPECT_FALSE(NextWakeTime(t, ctx, {}).Has());
    EXPECT_EQ(t.entries[0].Next, Min(2027, 1, 5, 5, 0));
}

TEST(WakeTime, ZoneAlarmWakesByTheComputersClock) {
    // The computer is in Japan; alarm 1 rings at 7:00 in London (winter),
    // which is 16:00 here; alarm 2 at 17:00 here.
    std::vector<ZoneEntry> entries(1);
    entries[0].currentOffset = 0;
    ZoneList zones;
    zones.SetEntries(entries);
    ScheduleContext ctx;
    ctx.zones = &zones;
    // Minutes to add to local time to get UTC, so -540 is nine hours ahead: 7:00 at offset 0
    // becomes 16:00 here.
    ctx.ComputerBias = -540;
    ctx.ClockSeconds = Sec(2027, 1, 5, 12, 0);
    AlarmEntry london = Waking(Daily(7, 0));
    london.Zone = 1;
    const AlarmTable t = Scheduled({london, Waking(Daily(17, 0))}, ctx);
    // Read as local time, 7:00 would already be past at noon and the 17:00 alarm would win with
    // index 1.
    const WakeTime w = NextWakeTime(t, ctx, {});
    EXPECT_EQ(w.wakeSeconds, Sec(2027, 1, 5, 15, 59));
    EXPECT_EQ(w.ring.ringSeconds, Sec(2027, 1, 5, 16, 0));
    EXPECT_EQ(w.ring.alarm, 0);
}

}  // namespace
