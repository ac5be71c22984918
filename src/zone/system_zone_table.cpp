// Loading the system's zones into the table, sorting them west to east,
// finding the computer's own zone, and the computer's current offset.
#include "zone/system_zone_table.h"

#include "zone/zone_time.h"

#include <algorithm>

const ZoneRules* SystemZoneTable::RulesAtListIndex(int listIndex) const {
    if (listIndex < 0 || listIndex >= count) return nullptr;
    const int e = SortedOrder[static_cast<std::size_t>(listIndex)];
    if (e < 0 || e >= count) return nullptr;
    return &entries[static_cast<std::size_t>(e)].Rules;
}

int SystemZoneTable::ListIndexOf(int enumIndex) const {
    for (int p = 0; p < count; ++p)
        if (SortedOrder[static_cast<std::size_t>(p)] == enumIndex) return p;
    return 0;
}

void LoadSystemZones(const SystemZones& source, const SystemClock& clock, std::int64_t adjustOffset,
                     std::int32_t ZoneDisp, SystemZoneTable& table) {
    std::int64_t utc = clock.UtcSeconds();
    if (!(ZoneDisp & kZoneDispIgnoreAdjust)) utc += adjustOffset;
    table.RuleYear = static_cast<std::int16_t>(civil::FromSeconds(utc).wYear);

    table.entries = source.Zones(table.RuleYear);
    if (static_cast<int>(table.entries.size()) > kMaxSystemZones) table.entries.resize(kMaxSystemZones);
    table.count = static_cast<int>(table.entries.size());

    for (int i = 0; i < kMaxSystemZones; ++i) table.SortedOrder[static_cast<std::size_t>(i)] = i;
    // Larger Bias first: west (UTC-12) to east (UTC+14). A stable sort keeps
    // zones of equal Bias in enumeration order, so the list is the same on
    // every run.
    std::stable_sort(table.SortedOrder.begin(), table.SortedOrder.begin() + table.count, [&](int a, int b) {
        return table.entries[static_cast<std::size_t>(a)].Rules.Bias > table.entries[static_cast<std::size_t>(b)].Rules.Bias;
    });

    ZoneRules computer;
    if (source.ComputerRules(table.RuleYear, computer)) table.ComputerRules = computer;
    table.ComputerZone = 0;
    for (int i = 0; i < table.count; ++i)
        if (table.entries[static_cast<std::size_t>(i)].Rules.StandardName == table.ComputerRules.StandardName &&
            !table.ComputerRules.StandardName.isEmpty())
            table.ComputerZone = i;
}

void RefreshComputerBias(const SystemClock& clock, SystemZoneTable& table) {
    // The clock knows the computer's offset now, including daylight saving;
    // working it out again from the yearly rules would give the wrong hour
    // in the repeated hour after the switch back to standard time, and for
    // zones whose rules the yearly record can only approximate.
    table.ComputerBias = clock.CurrentBiasMinutes();
}
