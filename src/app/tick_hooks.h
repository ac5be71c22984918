// The places where the other subsystems join the clock's paint. The main
// clock window runs the steps of one paint in a fixed order (paint_steps.h);
// the countdown timer, the time signal and the alarm check are filled in at
// start-up by each subsystem's wiring function. An empty hook is skipped.
#pragma once

#include "platform/civil_time.h"

#include <cstdint>
#include <functional>

struct TickHooks {
    // Countdown step: recompute the remaining time from the timer's end time
    // and ClockSeconds (setting the end first when it is still 0); create or
    // refresh the timer window when secondChanged.
    std::function<void(bool secondChanged)> timerStep;
    // Time-signal step with ClockTime. It is called while the adjusting state
    // is non-zero too, so that it can keep the chimes silent then.
    std::function<void(const civil::SystemTime& clockTime, std::int16_t& adjusting)> signalStep;
    // The timer's end action, for the paint in which the countdown reached 0.
    std::function<void()> timerEndAction;
    // The chime sounds of this second; their two counters step down.
    std::function<void()> chimePlay;
    // True when both chime counters are below -2 (no chime is sounding).
    // Unset: no chimes exist, so they never hold the alarm check back.
    std::function<bool()> chimesQuiet;
    // The alarm check; true when an alarm rang or its next time was recomputed.
    std::function<bool()> checkAlarms;
    // Search of the next alarm to ring (for the tooltip and the calendar).
    std::function<void()> findNextAlarm;
    // Plays the resume sound asynchronously; false when it could not be played.
    std::function<bool()> playResumeSound;
    // True while a settings file is being loaded (the alarm check waits).
    std::function<bool()> settingsFileLoading;
};
