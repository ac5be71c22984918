// When the computer must wake from sleep: at the earliest coming ring of an
// alarm that wakes the computer (AlarmWake), of the countdown timer when it
// wakes too (TimerWake), or of another ring handed in (a snoozed alarm), a
// lead before it so that the desktop is up when it rings.
//
// Every time here is in seconds on the clock's own scale (ClockSeconds: the
// computer's wall clock plus the clock's adjustment); turning it into the
// computer's real time is the arming's business.
#pragma once

#include "alarm/alarm_entry.h"
#include "alarm/alarm_schedule.h"

#include <cstdint>
#include <vector>

// The ring that a wake is for: an alarm (index) or the timer.
inline constexpr int kWakeForTimer = -2;

struct WakeRing {
    std::int64_t ringSeconds = 0;  // the ring on the clock's scale
    int alarm = -1;                // alarm index, or kWakeForTimer
    bool operator==(const WakeRing&) const = default;
};

struct WakeTime {
    std::int64_t wakeSeconds = 0;  // 0: nothing to wake for
    WakeRing ring;
    bool Has() const { return wakeSeconds != 0; }
    bool operator==(const WakeTime&) const = default;
};

struct WakeInputs {
    int leadSeconds = kDefaultWakeLead;
    // The timer's end on the clock's scale, 0 when it does not run or does not wake.
    std::int64_t timerEndSeconds = 0;
    // More rings that wake the computer (a snoozed alarm rings again).
    std::vector<WakeRing> extraRings;
};

// The next ring of alarm i on the computer's wall clock in seconds, when the
// alarm wakes the computer and rings after now; 0 otherwise. Uses the stored
// `Next` as the alarm check does; a passed or missing one is computed afresh,
// except for a random alarm, whose new draw is the alarm check's to make.
std::int64_t WakingRingSeconds(const AlarmTable& table, int i, const ScheduleContext& ctx);

// The wake for the earliest ring after now: lead seconds before it, or the
// ring itself when the lead would put the wake at or before now (a ring
// within the lead still wakes the computer, late rather than never). Rings
// at the same time keep the alarm of the lower index, then the timer, then
// the extra rings in their order.
WakeTime NextWakeTime(const AlarmTable& table, const ScheduleContext& ctx, const WakeInputs& in);
