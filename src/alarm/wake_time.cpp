/*
 * Finds the earliest ring that should wake the computer and turns it into a wake time. Alarms,
 * snoozes, the timer and extra rings pass through one filter that compares them on the clock's
 * scale, so zone times are converted first.
 */
#include "alarm/wake_time.h"

std::int64_t WakingRingSeconds(const AlarmTable& table, int i, const ScheduleContext& ctx) {
    if (i < 0 || i >= table.Count()) return 0;
    const AlarmEntry& e = table.entries[static_cast<std::size_t>(i)];
    if (!e.Wake || !RingTest(table, i)) return 0;
    // Rings are whole minutes in the alarm's zone: at 125 seconds the minute is 2, and a `Next` of
    // 2 counts as passed.
    const std::int64_t nowMin = civil::FloorDiv(ctx.WallSeconds(e), 60);
    std::int64_t next = e.Next;
    if (next <= nowMin) {
        if (e.Type == AlarmTypeRandom) return 0;
        next = NextRingTime(table, i, ctx);
        if (next <= nowMin) return 0;
    }
    return (next - ctx.ZoneShiftMinutes(e.Zone)) * 60;
}

WakeTime NextWakeTime(const AlarmTable& table, const ScheduleContext& ctx, const WakeInputs& in) {
    const std::int64_t now = ctx.ClockSeconds;
    const std::int64_t lead = ClampWakeLead(in.leadSeconds);
    WakeRing first;
    const auto consider = [&](const WakeRing& ring) {
        // Strictly earlier, so at equal times the ring offered first stays.
        if (ring.ringSeconds > now && (first.ringSeconds == 0 || ring.ringSeconds < first.ringSeconds)) first = ring;
    };
    for (int i = 0; i < table.Count(); ++i) {
        if (const std::int64_t ring = WakingRingSeconds(table, i, ctx)) consider({ring, i});
        // A ring put off by a snooze wakes the computer as its alarm would.
        const AlarmEntry& e = table.entries[static_cast<std::size_t>(i)];
        if (e.Wake && e.Snooze > 0 && (e.ON & AlarmOnEnabled))
            consider({(e.Snooze - ctx.ZoneShiftMinutes(e.Zone)) * 60, i});
    }
    if (in.timerEndSeconds > 0) consider({in.timerEndSeconds, kWakeForTimer});
    for (const WakeRing& r : in.extraRings) consider(r);
    if (first.ringSeconds == 0) return {};
    // With now 1000 and a lead of 60, a ring at 1100 wakes at 1040, one at 1030 at 1030.
    const std::int64_t early = first.ringSeconds - lead;
    return {early > now ? early : first.ringSeconds, first};
}
