// The system's zones as the world clock uses them: the table read once at
// start-up, sorted west to east, the computer's own zone in it, and the
// computer's current offset from UTC.
#pragma once

#include "platform/system_clock.h"
#include "platform/system_zones.h"

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

struct ZoneList;

struct SystemZoneTable {
    std::vector<SystemZone> entries;       // enumeration order; index = enumeration index
    int count = 0;                         // entries.size(), 0..180
    // List index -> enumeration index. The first `count` positions list the
    // zones by Bias from the largest to the smallest (UTC-12 .. UTC+14);
    // the remaining positions hold their own number.
    std::array<int, kMaxSystemZones> SortedOrder{};
    int ComputerZone = 0;                  // enumeration index of the computer's zone; 0 when none matched
    ZoneRules ComputerRules;               // the computer's rule record as last read
    std::int16_t RuleYear = 1970;          // year whose rules are resolved, fixed at start-up

    // UTC = computer local time + ComputerBias (minutes); includes DaylightBias
    // while the computer's daylight saving is in effect. Set by RefreshComputerBias.
    std::int32_t ComputerBias = 0;

    // Rules of the zone at a list index; nullptr when the index is outside the table.
    const ZoneRules* RulesAtListIndex(int listIndex) const;
    // The list index whose SortedOrder entry is `enumIndex`; 0 when none.
    int ListIndexOf(int enumIndex) const;
    // The list index of the computer's zone (the default for new entries).
    int ComputerListIndex() const { return ListIndexOf(ComputerZone); }

    // The running clock builds the table when something first asks for it
    // (DeferSystemZones): until then this holds the build, which Ensure()
    // runs once. Everything that reads the zones or the list indices of the
    // zone list calls Ensure() first; a table without a pending build is
    // left as it is. The build fills the table it was set on, not a copy:
    // the clock's table is never copied.
    mutable std::function<void()> pendingBuild;
    void Ensure() const;
};

// Fills the table, RuleYear, ComputerRules and ComputerZone. RuleYear is the
// year of the current UTC time, shifted by the clock adjustment `adjustOffset`
// (seconds) unless `ZoneDisp` bit 0x200 asks the world clock to ignore it.
void LoadSystemZones(const SystemZones& source, const SystemClock& clock, std::int64_t adjustOffset,
                     std::int32_t ZoneDisp, SystemZoneTable& table);

// The start of the running clock without the table: the zone list's current
// offsets are worked out now from the rules of the few zones its entries
// name, and the table's load and the list's repair by key name
// (ResolveZoneKeys) wait in table.pendingBuild for the first use, with the
// rule year and the computer's zone of this moment. `source` and `list`
// must outlive the table's pending build. False, with nothing changed, when
// an entry on a system zone has no key name the source serves: its rules
// are found by list index, which needs the whole table.
bool DeferSystemZones(const SystemZones& source, const SystemClock& clock, std::int64_t adjustOffset,
                      std::int32_t ZoneDisp, SystemZoneTable& table, ZoneList& list);

// Sets table.ComputerBias: the computer's offset now, as the clock reports it.
void RefreshComputerBias(const SystemClock& clock, SystemZoneTable& table);
