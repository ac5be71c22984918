/*
 * Steps one alarm forward by asking NextRingTime again and again, on a private copy of the context
 * whose clock is moved to each ring just found.
 */
#include "alarm/alarm_upcoming.h"

std::vector<std::int64_t> UpcomingRings(const AlarmTable& table, int i, const ScheduleContext& ctx, int count) {
    std::vector<std::int64_t> rings;
    if (i < 0 || i >= table.Count() || count <= 0) return rings;
    const AlarmEntry& e = table.entries[static_cast<std::size_t>(i)];
    ScheduleContext at = ctx;
    const std::int64_t shift = ctx.ZoneShiftMinutes(e.Zone);
    std::int64_t previous = 0;
    for (int k = 0; k < count; ++k) {
        const std::int64_t ring = NextRingTime(table, i, at);
        // Zero ends the list, and so does a ring no later than the one before, which keeps the
        // result strictly ascending.
        if (ring == 0 || ring <= previous) break;
        rings.push_back(ring);
        if (e.Type == AlarmTypeRandom) break;
        previous = ring;
        // The last second of the ring's minute on the computer's clock.
        at.ClockSeconds = (ring - shift) * 60 + 59;
    }
    return rings;
}
