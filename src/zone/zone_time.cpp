// The world clock's "now" and the local times and current offsets of its
// entries.
#include "zone/zone_time.h"

#include "zone/zone_rules.h"

std::int64_t BaseTime(std::int32_t ZoneDisp, std::int64_t ClockSeconds, const SystemClock& clock) {
    return (ZoneDisp & kZoneDispIgnoreAdjust) ? clock.LocalSeconds() : ClockSeconds;
}

namespace {

// Minutes east of UTC of an entry at a UTC time. An entry that names a list
// index outside the table (a damaged store, or a computer without zone data)
// has no rules to convert with and falls back on its manual offset.
std::int32_t EntryOffsetAt(const SystemZoneTable& table, const ZoneEntry& entry, std::int64_t utc) {
    table.Ensure();  // before the entry's list index is read: the build may repair it
    if (!entry.UsesSystemZone()) return entry.manualOffset;
    const ZoneRules* rules = table.RulesAtListIndex(entry.ZoneListIndex);
    if (!rules) return entry.manualOffset;
    return ZoneOffsetAt(*rules, utc);
}

}  // namespace

std::int64_t ZoneLocalSeconds(const SystemZoneTable& table, const ZoneEntry& entry, std::int64_t t) {
    const std::int64_t utc = t + std::int64_t{table.ComputerBias} * 60;
    return utc + std::int64_t{EntryOffsetAt(table, entry, utc)} * 60;
}

civil::SystemTime ZoneLocalTime(const SystemZoneTable& table, const ZoneEntry& entry, std::int64_t t) {
    return civil::FromSeconds(ZoneLocalSeconds(table, entry, t));
}

void UpdateZoneOffsets(const SystemZoneTable& table, const SystemClock& clock, ZoneList& list) {
    const std::int64_t utc = clock.UtcSeconds();
    for (ZoneEntry& e : list.entries) e.currentOffset = EntryOffsetAt(table, e, utc);
}
