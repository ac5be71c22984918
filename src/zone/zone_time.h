// The world clock's "now" and the local times and current offsets of the
// world-clock entries.
#pragma once

#include "platform/civil_time.h"
#include "platform/system_clock.h"
#include "zone/system_zone_table.h"
#include "zone/zone_entry.h"

#include <cstdint>

// ZoneDisp bit: the world clock ignores the clock adjustment.
inline constexpr std::int32_t kZoneDispIgnoreAdjust = 0x200;

// The world clock's "now" on the computer's local wall clock: the computer's
// local time when `ZoneDisp` bit 0x200 is set, else `ClockSeconds`.
std::int64_t BaseTime(std::int32_t ZoneDisp, std::int64_t ClockSeconds, const SystemClock& clock);

// The local time of an entry for a BaseTime() value `t`.
civil::SystemTime ZoneLocalTime(const SystemZoneTable& table, const ZoneEntry& entry, std::int64_t t);
// The same in seconds since 1970 on the entry's wall clock.
std::int64_t ZoneLocalSeconds(const SystemZoneTable& table, const ZoneEntry& entry, std::int64_t t);

// Recomputes every entry's currentOffset for the current UTC time (the clock
// adjustment plays no part).
void UpdateZoneOffsets(const SystemZoneTable& table, const SystemClock& clock, ZoneList& list);
