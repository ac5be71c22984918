// The clock's own time. The clock need not show the computer's time: the
// user may set it ahead or behind by any amount (the adjustment offset,
// stored as DefTime/DefTime2) or stop it (Paused; the frozen time is EndTime).
// At every paint the clock time is derived afresh from the computer's local
// time; it never leaves 1970-01-01 00:00:00 .. 30800-12-31 23:59:59 and wraps
// to the start beyond the end.
#pragma once

#include "platform/civil_time.h"
#include "store/app_settings.h"

#include <cstdint>

struct ClockBase {
    std::int64_t ClockSeconds = 0;     // seconds since 1970, a local wall time
    civil::SystemTime ClockTime;       // ClockSeconds broken down, milliseconds 0
    std::int64_t PreviousSeconds = 0;  // of the last processed paint; 0 makes the next one a change
    int previousSecond = 0;            // ClockTime second of the last processed paint
    bool Paused = false;               // the clock stands still (not stored)
    // 0 the adjustment page is closed; 1 open; 2 a spin arrow was just used;
    // 3 the mouse wheel was just used. Non-zero holds the time signal and the
    // alarm check back.
    std::int16_t adjusting = 0;
    // Hand positions, 0..59 each; the hour hand in minute steps.
    int hourHand = 0, minuteHand = 0, secondHand = 0;
};

// Step 1 to 5 of every paint: the clock time from the computer's local time
// (seconds since 1970). Updates the offset and EndTime in the settings.
void ComputeClockTime(ClockBase& clock, AppSettings& settings, std::int64_t localSeconds);

// The adjustment offset and EndTime as one 64-bit value each.
void SetAdjustOffset(AppSettings& settings, std::int64_t offset);
void SetEndTime(AppSettings& settings, std::int64_t endTime);

// EndTime 0 at load means "never set": it becomes the computer's local time.
void InitEndTime(AppSettings& settings, std::int64_t localSeconds);
