// The coming rings of one alarm, each the next ring after the one before, as
// the alarm check would find them minute by minute.
#pragma once

#include "alarm/alarm_schedule.h"

#include <vector>

// Up to `count` rings in minutes on the alarm's wall clock; fewer when the
// alarm stops ringing. A random alarm gives only its next ring: the ones after
// it are drawn when it has rung.
std::vector<std::int64_t> UpcomingRings(const AlarmTable& table, int i, const ScheduleContext& ctx, int count);
