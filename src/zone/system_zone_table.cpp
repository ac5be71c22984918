// Loading the system's zones into the table, sorting them west to east,
// finding the computer's own zone, and the computer's current offset.
#include "zone/system_zone_table.h"

#include "zone/zone_entry.h"
#include "zone/zone_rules.h"
#include "zone/zone_store.h"
#include "zone/zone_time.h"

#include <algorithm>
#include <optional>

void SystemZoneTable::Ensure() const {
    if (!pendingBuild) return;
    // Taken out first: the build reads the table through calls that ask for it again.
    const std::function<void()> build = std::move(pendingBuild);
    pendingBuild = nullptr;
    build();
}

const ZoneRules* SystemZoneTable::RulesAtListIndex(int listIndex) const {
    Ensure();
    if (listIndex < 0 || listIndex >= count) return nullptr;
    const int e = SortedOrder[static_cast<std::size_t>(listIndex)];
    if (e < 0 || e >= count) return nullptr;
    return &entries[static_cast<std::size_t>(e)].Rules;
}

int SystemZoneTable::ListIndexOf(int enumIndex) const {
    Ensure();
    for (int p = 0; p < count; ++p)
        if (SortedOrder[static_cast<std::size_t>(p)] == enumIndex) return p;
    return 0;
}

namespace {

std::int16_t RuleYearOf(const SystemClock& clock, std::int64_t adjustOffset, std::int32_t ZoneDisp) {
    std::int64_t utc = clock.UtcSeconds();
    if (!(ZoneDisp & kZoneDispIgnoreAdjust)) utc += adjustOffset;
    return static_cast<std::int16_t>(civil::FromSeconds(utc).wYear);
}

std::optional<ZoneRules> ComputerRulesOf(const SystemZones& source, std::int16_t ruleYear) {
    ZoneRules computer;
    if (source.ComputerRules(ruleYear, computer)) return computer;
    return std::nullopt;
}

// The table's zones for a rule year, and the computer's zone among them by
// `computer`, its rule record (none: it could not be read).
void FillTable(std::vector<SystemZone> zones, std::int16_t ruleYear, const std::optional<ZoneRules>& computer,
               SystemZoneTable& table) {
    table.RuleYear = ruleYear;
    table.entries = std::move(zones);
    if (static_cast<int>(table.entries.size()) > kMaxSystemZones) table.entries.resize(kMaxSystemZones);
    table.count = static_cast<int>(table.entries.size());

    for (int i = 0; i < kMaxSystemZones; ++i) table.SortedOrder[static_cast<std::size_t>(i)] = i;
    // Larger Bias first: west (UTC-12) to east (UTC+14). A stable sort keeps
    // zones of equal Bias in enumeration order, so the list is the same on
    // every run.
    std::stable_sort(table.SortedOrder.begin(), table.SortedOrder.begin() + table.count, [&](int a, int b) {
        return table.entries[static_cast<std::size_t>(a)].Rules.Bias > table.entries[static_cast<std::size_t>(b)].Rules.Bias;
    });

    if (computer) table.ComputerRules = *computer;
    table.ComputerZone = 0;
    for (int i = 0; i < table.count; ++i)
        if (table.entries[static_cast<std::size_t>(i)].Rules.StandardName == table.ComputerRules.StandardName &&
            !table.ComputerRules.StandardName.isEmpty())
            table.ComputerZone = i;
}

}  // namespace

void LoadSystemZones(const SystemZones& source, const SystemClock& clock, std::int64_t adjustOffset,
                     std::int32_t ZoneDisp, SystemZoneTable& table) {
    const std::int16_t year = RuleYearOf(clock, adjustOffset, ZoneDisp);
    std::vector<SystemZone> zones = source.Zones(year);
    FillTable(std::move(zones), year, ComputerRulesOf(source, year), table);
}

bool DeferSystemZones(const SystemZones& source, const SystemClock& clock, std::int64_t adjustOffset,
                      std::int32_t ZoneDisp, SystemZoneTable& table, ZoneList& list) {
    const std::int16_t year = RuleYearOf(clock, adjustOffset, ZoneDisp);
    // An entry on a system zone takes the rules of the table's record with
    // its key name (ResolveZoneKeys points it there), which the source gives
    // without the table.
    std::vector<std::int32_t> offsets;
    const std::int64_t utc = clock.UtcSeconds();
    for (const ZoneEntry& e : list.entries) {
        if (!e.UsesSystemZone()) {
            offsets.push_back(e.manualOffset);
            continue;
        }
        const std::optional<ZoneRules> rules = source.RulesOfZone(e.ZoneListKeyname, year);
        if (!rules) return false;
        offsets.push_back(ZoneOffsetAt(*rules, utc));
    }
    for (std::size_t i = 0; i < offsets.size(); ++i) list.entries[i].currentOffset = offsets[i];
    table.pendingBuild = [&source, &table, &list, year, computer = ComputerRulesOf(source, year)] {
        FillTable(source.Zones(year), year, computer, table);
        ResolveZoneKeys(table, list);
    };
    return true;
}

void RefreshComputerBias(const SystemClock& clock, SystemZoneTable& table) {
    // The clock knows the computer's offset now, including daylight saving;
    // working it out again from the yearly rules would give the wrong hour
    // in the repeated hour after the switch back to standard time, and for
    // zones whose rules the yearly record can only approximate.
    table.ComputerBias = clock.CurrentBiasMinutes();
}
