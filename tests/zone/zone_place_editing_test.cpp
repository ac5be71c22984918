// Editing the world clock's places: the working list's limits, where places
// end up for the alarms that name them, and the manual offset spinners.
#include "zone/zone_place_editing.h"
#include "zone/world_clock_rows.h"

#include <gtest/gtest.h>

namespace {

ZoneList Places(int n) {
    ZoneList list;
    std::vector<ZoneEntry> e(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) e[static_cast<std::size_t>(i)].Name = QString::number(i + 1);
    list.SetEntries(e);
    return list;
}

QString Names(const ZoneWorkingList& w) {
    QString s;
    for (const ZoneEntry& e : w.entries) s += e.Name;
    return s;
}

SystemZoneTable OneZoneTable() {
    SystemZoneTable t;
    SystemZone z;
    z.KeyName = QStringLiteral("Tokyo Standard Time");
    t.entries = {z};
    t.count = 1;
    t.SortedOrder[0] = 0;
    t.ComputerZone = 0;
    return t;
}

TEST(ZoneWorkingList, LimitsOfAddDeleteAndMoves) {
    const SystemZoneTable table = OneZoneTable();
    ZoneWorkingList w = StartWorkingList(Places(1), 5);
    EXPECT_EQ(w.current, 0);
    EXPECT_FALSE(w.Remove());          // the last place stays
    EXPECT_FALSE(w.MoveUp());
    EXPECT_FALSE(w.MoveDown());
    while (w.Add(table)) {}
    EXPECT_EQ(w.Count(), 8);
    EXPECT_EQ(w.current, 7);
    EXPECT_EQ(w.entries[7].Name, QStringLiteral("新しいゾーン"));
    EXPECT_EQ(w.entries[7].ZoneListKeyname, QStringLiteral("Tokyo Standard Time"));
    EXPECT_EQ(w.entries[7].ZoneManual, 1);

    // Four places, delete two, add one: the new one is last and cannot go down.
    w = StartWorkingList(Places(4), 1);
    EXPECT_TRUE(w.Remove());
    EXPECT_EQ(w.current, 1);
    EXPECT_EQ(Names(w), QStringLiteral("134"));
    w.current = 2;
    EXPECT_TRUE(w.Remove());            // the last one: current moves back
    EXPECT_EQ(w.current, 1);
    EXPECT_TRUE(w.Add(table));
    EXPECT_EQ(w.current, 2);
    EXPECT_FALSE(w.MoveDown());
    EXPECT_TRUE(w.MoveUp());
    EXPECT_EQ(w.current, 1);

    EXPECT_EQ(StartWorkingList(Places(0), 0).current, -1);
}

TEST(ZoneWorkingList, AlarmsFollowTheirPlace) {
    // An alarm on the third place, which moves up and then loses a place before it.
    ZoneWorkingList w = StartWorkingList(Places(4), 2);
    ASSERT_TRUE(w.MoveUp());           // 1 3 2 4
    std::vector<int> map = w.Renumbering();
    EXPECT_EQ(RenumberedZone(map, 3), 2);
    EXPECT_EQ(RenumberedZone(map, 2), 3);
    w.current = 0;
    ASSERT_TRUE(w.Remove());           // 3 2 4
    map = w.Renumbering();
    EXPECT_EQ(Names(w), QStringLiteral("324"));
    EXPECT_EQ(RenumberedZone(map, 3), 1);
    EXPECT_EQ(RenumberedZone(map, 1), 0);     // its place is gone: the computer's clock
    EXPECT_EQ(RenumberedZone(map, 4), 3);
    EXPECT_EQ(RenumberedZone(map, 0), 0);     // local alarms stay local
    EXPECT_EQ(RenumberedZone(map, 7), 7);     // beyond the list: left as it was
    // A place added where one was deleted is not the old one.
    ASSERT_TRUE(w.Add(OneZoneTable()));
    EXPECT_EQ(RenumberedZone(w.Renumbering(), 1), 0);
}

TEST(ManualOffsetSpinners, StepsWrapAndClamp) {
    EXPECT_EQ(HoursSpinnerPosition(540), 109);
    EXPECT_EQ(MinutesSpinnerPosition(540), 0);
    EXPECT_EQ(HoursSpinnerPosition(-1), 99);
    EXPECT_EQ(MinutesSpinnerPosition(-1), 59);

    OffsetStep s = OffsetAfterMinutesStep(540, -1);     // +9:00, minutes down once
    EXPECT_EQ(s.offset, 539);
    EXPECT_EQ(s.minutesPosition, 59);
    EXPECT_EQ(UtcOffsetText(s.offset), QStringLiteral("UTC +8:59"));
    s = OffsetAfterMinutesStep(539, 60);                // and up again
    EXPECT_EQ(s.offset, 540);
    EXPECT_EQ(s.minutesPosition, 0);
    EXPECT_EQ(OffsetAfterMinutesStep(0, -1).offset, -1);
    EXPECT_EQ(OffsetAfterMinutesStep(540, 30).offset, 570);
    EXPECT_EQ(OffsetAfterMinutesStep(1440, 60).offset, 1440);
    EXPECT_EQ(OffsetAfterMinutesStep(-1440, -1).offset, -1440);

    EXPECT_EQ(OffsetAfterHoursStep(1440, HoursSpinnerPosition(1440) + 1), 1440);   // +24:00 up stays
    EXPECT_EQ(OffsetAfterHoursStep(1410, 124), 1440);   // +23:30 up: clamped to a day
    EXPECT_EQ(OffsetAfterHoursStep(540, 110), 600);
    EXPECT_EQ(OffsetAfterHoursStep(-1440, 75), -1440);
}

}  // namespace
