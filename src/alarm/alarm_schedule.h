// When an alarm rings next.
//
// An alarm's schedule (by date, by weekdays, daily, relative to another
// alarm, or random; a time of day, a month code, a year, a weekday rule that
// moves dates off weekends, and optionally a world-clock zone) comes down to
// one number: the next ring in whole minutes since 1970 on the alarm's own
// wall clock, 0 when it does not ring. The alarm check stores it in `Next`;
// the tooltip, the calendar marks, the descriptions and the dialog use the
// same computation.
#pragma once

#include "alarm/alarm_entry.h"
#include "alarm/alarm_random.h"
#include "platform/civil_time.h"

#include <cstdint>
#include <memory>

class HolidayDays;
struct ZoneList;

// What the computation needs of the world besides the table: the clock's time,
// the computer's offset, the world-clock entries with their current offsets,
// and the random generator.
struct ScheduleContext {
    std::int64_t ClockSeconds = 0;      // the clock's own time on the computer's wall clock
    std::int32_t ComputerBias = 0;      // UTC = local + bias, minutes (Japan -540)
    const ZoneList* zones = nullptr;    // world-clock entries; none when null
    AlarmRandom* random = nullptr;      // draws for random alarms; none draw 0
    // The holidays that the alarms' holiday rules look at; without them no
    // day is a holiday.
    std::shared_ptr<const HolidayDays> holidays;

    // Minutes from the computer's wall clock to the wall clock of `zone`
    // (1-based entry): its current offset plus ComputerBias. Local alarms, and
    // alarms whose zone is not in the list, use the computer's clock (0).
    std::int32_t ZoneShiftMinutes(int zone) const;
    // The alarm's "now" in seconds on its own wall clock.
    std::int64_t WallSeconds(const AlarmEntry& e) const {
        return ClockSeconds + static_cast<std::int64_t>(ZoneShiftMinutes(e.Zone)) * 60;
    }
};

// Whether alarm i can ring at all: enabled; a weekday alarm with weekdays; a
// relative alarm whose target exists, is another alarm, is enabled, is not
// relative itself, and (when a weekday alarm) has weekdays.
bool RingTest(const AlarmTable& table, int i);

// The next ring of alarm i in minutes on its wall clock, 0 for none. Random
// alarms draw from ctx.random when their stored `Next` has passed.
std::int64_t NextRingTime(const AlarmTable& table, int i, const ScheduleContext& ctx);

// Whether alarm i's stored `Next` lies on a day that its holiday rule allows
// (always for an alarm without one, and for relative alarms, which follow
// their target's rings). A false answer means the holiday file changed since
// `Next` was computed.
bool StoredRingAllowed(const AlarmTable& table, int i, const ScheduleContext& ctx);

// The index of the alarm that rings soonest (on the computer's wall clock),
// -1 when none does; ties keep the lower index.
int FindNextAlarm(const AlarmTable& table, const ScheduleContext& ctx);

struct RingPreviewResult {
    civil::SystemTime dateTime;   // local date-time of the ring (or of now, modes 2 and 3)
    std::int64_t ringSeconds = 0; // the ring in seconds on the alarm's wall clock
    int verdict = -1;             // -1 ring before now (none); else 1 when RingTest holds, 0 otherwise
};
// The next ring of alarm i as the descriptions show it; `nowSeconds` is on the
// alarm's wall clock.
RingPreviewResult RingPreview(const AlarmTable& table, int i, std::int64_t nowSeconds, int mode,
                              const ScheduleContext& ctx);
