// The steps by which the user sets the clock's own time on the adjustment
// page: one step of a year, month, day, hour, minute or second, and the mouse
// wheel (a minute, an hour with Shift, a day with Ctrl, 60 days with both).
// A change applies to the frozen time while the clock is paused, else to the
// adjustment offset; one that would leave 1970-01-01 00:00:00 ..
// 30800-12-31 23:59:59 is ignored.
#pragma once

#include "app/clock_time_base.h"

#include <cstdint>

enum class AdjustField { Year, Month, Day, Hour, Minute, Second };

// The change in seconds of one step d (+1 up, -1 down) of a field, from the
// clock time `clockSeconds`. Year and month keep the time of day and limit
// the day to the new month (28 in February, 30 in the 30-day months).
std::int64_t AdjustmentChange(std::int64_t clockSeconds, AdjustField field, int d);

// The change of one wheel notch: positive delta (away from the user) sets the
// clock back.
std::int64_t WheelChange(int delta, bool shift, bool ctrl);

// Applies a change to the clock; false when it was ignored as out of range.
bool ApplyAdjustment(ClockBase& clock, AppSettings& settings, std::int64_t change);

// "このコンピューターの時間に合わせる": back to the computer's time.
void ReturnToComputerTime(ClockBase& clock, AppSettings& settings, std::int64_t localSeconds);
