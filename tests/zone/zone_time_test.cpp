// The zone table's order, computer zone and build on first use, the world clock's now, and the
// entries' local times and offsets.
#include "zone/system_zone_table.h"
#include "zone/zone_store.h"
#include "zone/zone_time.h"
#include "zone_fakes.h"

#include <gtest/gtest.h>

namespace {

using civil::ToSeconds;

// Checks how the system zones are loaded into a sorted table and how that table turns the clock
// into local times and offsets for the list's entries. LoadSystemZones comes first in the table
// tests, because an entry's ZoneListIndex is a position in SortedOrder and means nothing until
// that is filled. ZoneLocalTime takes seconds in the computer's local time, so its test also
// refreshes ComputerBias before converting.
FixedZones FourZones() {
    FixedZones z;
    z.zones = {Zone("Tokyo Standard Time", FixedRules(-540, "Tokyo Standard Time")),
               Zone("Eastern Standard Time", EasternRules()),
               Zone("Korea Standard Time", FixedRules(-540, "Korea Standard Time")),
               Zone("UTC", FixedRules(0, "UTC"))};
    z.computer = FixedRules(-540, "Tokyo Standard Time");
    return z;
}

TEST(LoadSystemZones, SortsWestToEastAndFindsTheComputersZone) {
    const FixedZones zones = FourZones();
    // This is already 05:00 on 1 January 2027 in Tokyo. The expected RuleYear 2026 shows that the
    // UTC year counts, not the local one.
    const FixedClock clock(ToSeconds(2026, 12, 31, 20), -540);
    SystemZoneTable t;
    LoadSystemZones(zones, clock, 0, 0, t);
    EXPECT_EQ(t.count, 4);
    EXPECT_EQ(t.RuleYear, 2026);
    // A larger Bias lies further west: Eastern 300, UTC 0, then Tokyo and Korea at -540, which
    // keep their enumeration order.
    EXPECT_EQ((std::vector<int>(t.SortedOrder.begin(), t.SortedOrder.begin() + 4)), (std::vector<int>{1, 3, 0, 2}));
    // Positions past count hold their own index, up to the last slot, 179.
    EXPECT_EQ(t.SortedOrder[4], 4);
    EXPECT_EQ(t.SortedOrder[179], 179);
    EXPECT_EQ(t.ComputerZone, 0);
    EXPECT_EQ(t.ComputerListIndex(), 2);
    EXPECT_EQ(t.ComputerRules, zones.computer);
}

TEST(LoadSystemZones, RuleYearFollowsTheAdjustmentUnlessIgnored) {
    const FixedZones zones = FourZones();
    const FixedClock clock(ToSeconds(2026, 12, 31, 20), -540);
    SystemZoneTable t;
    // One day of adjustment moves 31 December 20:00 UTC to 1 January 2027, and the zones must be
    // asked for that year's rules. With 0x200 in the flags the adjustment does not count.
    LoadSystemZones(zones, clock, 86400, 0, t);
    EXPECT_EQ(t.RuleYear, 2027);
    EXPECT_EQ(zones.askedYear, 2027);
    LoadSystemZones(zones, clock, 86400, 0x200, t);
    EXPECT_EQ(t.RuleYear, 2026);
}

TEST(LoadSystemZones, LastMatchCountsAndAFailedReadMatchesNothing) {
    FixedZones zones = FourZones();
    // This zone has Bias 0 and the computer -540, yet it becomes the match: the standard name
    // decides, not the offset.
    zones.zones[3].Rules.StandardName = QStringLiteral("Tokyo Standard Time");
    const FixedClock clock(ToSeconds(2026, 6, 1), -540);
    SystemZoneTable t;
    LoadSystemZones(zones, clock, 0, 0, t);
    EXPECT_EQ(t.ComputerZone, 3);

    zones.computerKnown = false;  // the earlier rules stay, so the match stays
    LoadSystemZones(zones, clock, 0, 0, t);
    EXPECT_EQ(t.ComputerZone, 3);
    SystemZoneTable fresh;
    LoadSystemZones(zones, clock, 0, 0, fresh);
    // With no earlier rules to match, ComputerZone falls back to the first entry.
    EXPECT_EQ(fresh.ComputerZone, 0);
    EXPECT_TRUE(fresh.ComputerRules.StandardName.isEmpty());
}

TEST(LoadSystemZones, KeepsTheFirst180Zones) {
    FixedZones zones;
    for (int i = 0; i < 200; ++i) zones.zones.push_back(Zone("Z", FixedRules((i % 7) * 60, "Z")));
    zones.zones[10].KeyName = QStringLiteral("Tenth");
    SystemZoneTable t;
    LoadSystemZones(zones, FixedClock(0, 0), 0, 0, t);
    EXPECT_EQ(t.count, 180);
    // Sorting changes SortedOrder only; entries itself stays in enumeration order, so the renamed
    // zone is still at 10.
    EXPECT_EQ(t.entries[10].KeyName, QStringLiteral("Tenth"));
    // Equal Bias is adjacent, and in enumeration order.
    for (int p = 1; p < 180; ++p) {
        const auto& a = t.entries[t.SortedOrder[p - 1]].Rules;
        const auto& b = t.entries[t.SortedOrder[p]].Rules;
        ASSERT_GE(a.Bias, b.Bias);
        if (a.Bias == b.Bias) {
            // The strict comparison proves that the sort is stable, and that no zone is listed
            // twice within a group of equal Bias.
            ASSERT_LT(t.SortedOrder[p - 1], t.SortedOrder[p]);
        }
    }
}

TEST(BaseTime, ClockTimeUnlessTheAdjustmentIsIgnored) {
    const FixedClock clock(ToSeconds(2026, 6, 1, 3), -540);
    EXPECT_EQ(BaseTime(0, 12345, clock), 12345);
    // The passed time is dropped for the clock's local time: 03:00 UTC plus nine hours is 12:00.
    EXPECT_EQ(BaseTime(0x200, 12345, clock), ToSeconds(2026, 6, 1, 12));
}

TEST(ZoneLocalTime, ManualAndSystemEntries) {
    const FixedZones zones = FourZones();
    const FixedClock clock(ToSeconds(2026, 7, 1, 3), -540);
    SystemZoneTable t;
    LoadSystemZones(zones, clock, 0, 0, t);
    RefreshComputerBias(clock, t);
    EXPECT_EQ(t.ComputerBias, -540);

    ZoneEntry manual;
    manual.manualOffset = 330;
    ZoneEntry ny;
    ny.ZoneManual = 1;
    // List index 0 is the westernmost zone, Eastern, which is entry 1 of the table.
    ny.ZoneListIndex = 0;
    // A system entry must not use its manual offset; 999 would stand out if it did.
    ny.manualOffset = 999;
    ZoneEntry damaged = ny;
    damaged.ZoneListIndex = 4000;  // no such zone: the manual offset stands in

    const std::int64_t base = ToSeconds(2026, 7, 1, 12);  // Tokyo noon = 03:00 UTC
    // Noon less nine hours is 03:00 UTC; adding 330 minutes gives 8:30. New York at -240 reaches
    // 23:00 on the day before.
    EXPECT_EQ(ZoneLocalTime(t, manual, base), civil::FromSeconds(ToSeconds(2026, 7, 1, 8, 30)));
    EXPECT_EQ(ZoneLocalTime(t, ny, base), civil::FromSeconds(ToSeconds(2026, 6, 30, 23)));
    EXPECT_EQ(ZoneLocalSeconds(t, damaged, base), ToSeconds(2026, 7, 1, 3) + 999 * 60);

    ZoneList list;
    list.SetEntries({manual, ny, damaged});
    UpdateZoneOffsets(t, clock, list);
    EXPECT_EQ(list.entries[0].currentOffset, 330);
    EXPECT_EQ(list.entries[1].currentOffset, -240);
    EXPECT_EQ(list.entries[2].currentOffset, 999);
}

TEST(UpdateZoneOffsets, IgnoresTheClockAdjustment) {
    // The adjusted clock says January, the real UTC time is July: the
    // offset is that of July.
    const FixedZones zones = FourZones();
    const FixedClock clock(ToSeconds(2026, 7, 1, 3), -540);
    SystemZoneTable t;
    // Going back 180 days from 1 July lands on 2 January, when Eastern time is at -300. A result
    // of -240 can therefore come only from the unadjusted clock.
    LoadSystemZones(zones, clock, -180LL * 86400, 0, t);
    ZoneEntry ny;
    ny.ZoneManual = 1;
    ny.ZoneListIndex = 0;
    ZoneList list;
    list.SetEntries({ny});
    UpdateZoneOffsets(t, clock, list);
    EXPECT_EQ(list.entries[0].currentOffset, -240);
}

}  // namespace

namespace {

ZoneEntry SystemEntry(const char* key, std::int16_t storedIndex) {
    ZoneEntry e;
    e.ZoneManual = 1;
    e.ZoneListKeyname = QString::fromLatin1(key);
    e.ZoneListIndex = storedIndex;
    e.currentOffset = 777;
    return e;
}

ZoneEntry ManualEntry(std::int32_t offset) {
    ZoneEntry e;
    e.manualOffset = offset;
    e.currentOffset = 777;
    return e;
}

// The start of the running clock leaves the table for its first use: the
// entries' offsets are at once those of the whole load, and the first use
// brings the table, and the list indices repaired by key name, of the load's
// moment, even when the year has turned in between.
TEST(DeferSystemZones, OffsetsNowAndOnFirstUseTheTableOfTheLoad) {
    const FixedZones zones = FourZones();
    FixedClock clock(ToSeconds(2026, 7, 1, 3), -540);
    ZoneList list;
    list.SetEntries({ManualEntry(330), SystemEntry("Eastern Standard Time", 3), SystemEntry("Tokyo Standard Time", 99)});

    ZoneList eagerList = list;
    SystemZoneTable eager;
    LoadSystemZones(zones, clock, 0, 0, eager);
    ResolveZoneKeys(eager, eagerList);
    UpdateZoneOffsets(eager, clock, eagerList);

    SystemZoneTable lazy;
    ASSERT_TRUE(DeferSystemZones(zones, clock, 0, 0, lazy, list));
    EXPECT_EQ(lazy.count, 0) << "built before it was asked for";
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(list.entries[i].currentOffset, eagerList.entries[i].currentOffset) << i;
    EXPECT_EQ(list.entries[1].ZoneListIndex, 3) << "repaired before the table";

    clock.utc_ = ToSeconds(2027, 1, 2);
    // The first use reads the repaired index, not the stored one.
    EXPECT_EQ(ZoneLocalSeconds(lazy, list.entries[1], 0), ZoneLocalSeconds(eager, eagerList.entries[1], 0));
    EXPECT_EQ(lazy.count, eager.count);
    EXPECT_EQ(lazy.RuleYear, 2026);
    EXPECT_EQ(lazy.SortedOrder, eager.SortedOrder);
    EXPECT_EQ(lazy.ComputerZone, eager.ComputerZone);
    EXPECT_EQ(lazy.ComputerRules, eager.ComputerRules);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(list.entries[i].ZoneListIndex, eagerList.entries[i].ZoneListIndex) << i;
    EXPECT_FALSE(lazy.pendingBuild);
}

// An entry on a system zone that only its list index can place needs the
// whole table: nothing is put off and nothing changes.
TEST(DeferSystemZones, AnEntryPlacedOnlyByItsIndexNeedsTheTableNow) {
    FixedZones zones = FourZones();
    zones.zones.push_back(Zone("Korea Standard Time", FixedRules(-480, "Korea Standard Time")));
    const FixedClock clock(ToSeconds(2026, 7, 1, 3), -540);
    for (const char* key : {"", "Mars Standard Time", "Korea Standard Time"}) {
        ZoneList list;
        list.SetEntries({SystemEntry("UTC", 0), SystemEntry(key, 2)});
        SystemZoneTable table;
        EXPECT_FALSE(DeferSystemZones(zones, clock, 0, 0, table, list)) << key;
        EXPECT_FALSE(table.pendingBuild) << key;
        EXPECT_EQ(list.entries[0].currentOffset, 777) << key;
        EXPECT_EQ(list.entries[1].ZoneListIndex, 2) << key;
    }
}

}  // namespace
