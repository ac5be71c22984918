// Working copy of the world clock's places and the manual offset spinners.
#include "zone/zone_place_editing.h"

#include <algorithm>
#include <utility>

// Copies the zone list for editing, changes the copy place by place, and finally tells how the old
// positions map to the new ones. The vector origin runs parallel to entries and holds each place's
// original position counted from 1, so every operation must change both alike. Renumbering reads
// it to build the map that RenumberedZone looks up. The spinner functions are separate arithmetic
// on a manual offset and do not touch the list.
ZoneWorkingList StartWorkingList(const ZoneList& list, int row) {
    ZoneWorkingList w;
    w.entries = list.entries;
    w.originalCount = w.Count();
    for (int i = 0; i < w.Count(); ++i) w.origin.push_back(i + 1);
    // An empty list needs its own case, since clamp with an upper bound of -1 below 0 is
    // undefined.
    w.current = w.Count() == 0 ? -1 : std::clamp(row, 0, w.Count() - 1);
    return w;
}

ZoneEntry NewZoneEntry(const SystemZoneTable& table) {
    ZoneEntry e;
    e.Name = QStringLiteral("新しいゾーン");
    e.Comment = QStringLiteral("コメント");
    // A new place starts on the computer's own system zone.
    e.ZoneManual = 1;
    const int p = table.ComputerListIndex();
    e.ZoneListIndex = static_cast<std::int16_t>(p);
    const int z = p >= 0 && p < kMaxSystemZones ? table.SortedOrder[static_cast<std::size_t>(p)] : -1;
    if (z >= 0 && z < static_cast<int>(table.entries.size()))
        e.ZoneListKeyname = table.entries[static_cast<std::size_t>(z)].KeyName.left(kZoneKeynameCapacity - 1);
    return e;
}

bool ZoneWorkingList::Add(const SystemZoneTable& table) {
    if (Count() >= kMaxZoneEntries) return false;
    entries.push_back(NewZoneEntry(table));
    // Origin 0 marks a place that had no earlier position; Renumbering passes over it.
    origin.push_back(0);
    current = Count() - 1;
    return true;
}

bool ZoneWorkingList::Remove() {
    if (Count() < 2 || current < 0 || current >= Count()) return false;
    entries.erase(entries.begin() + current);
    origin.erase(origin.begin() + current);
    // The place after the deleted one becomes current, or the new last one if the end was deleted.
    current = std::min(current, Count() - 1);
    return true;
}

bool ZoneWorkingList::MoveUp() {
    if (current <= 0 || current >= Count()) return false;
    std::swap(entries[static_cast<std::size_t>(current)], entries[static_cast<std::size_t>(current - 1)]);
    std::swap(origin[static_cast<std::size_t>(current)], origin[static_cast<std::size_t>(current - 1)]);
    // The selection follows the moved place, so repeated calls carry it further up.
    --current;
    return true;
}

bool ZoneWorkingList::MoveDown() {
    if (current < 0 || current >= Count() - 1) return false;
    std::swap(entries[static_cast<std::size_t>(current)], entries[static_cast<std::size_t>(current + 1)]);
    std::swap(origin[static_cast<std::size_t>(current)], origin[static_cast<std::size_t>(current + 1)]);
    ++current;
    return true;
}

std::vector<int> ZoneWorkingList::Renumbering() const {
    // Slots start at 0, which is what a deleted place keeps. Deleting the first of three leaves
    // origins 2 and 3 and the map 0, 0, 1, 2.
    std::vector<int> map(static_cast<std::size_t>(originalCount) + 1, 0);
    for (int i = 0; i < Count(); ++i) {
        const int from = origin[static_cast<std::size_t>(i)];
        if (from >= 1 && from <= originalCount) map[static_cast<std::size_t>(from)] = i + 1;
    }
    return map;
}

int RenumberedZone(const std::vector<int>& renumbering, int zone) {
    // 0 and numbers beyond the original list name no original place and pass through unchanged.
    if (zone < 1 || zone >= static_cast<int>(renumbering.size())) return zone;
    return renumbering[static_cast<std::size_t>(zone)];
}

// Adding 6000, a hundred hours, keeps the value positive, so division and remainder also work west
// of UTC: -210 gives 5790, position 96 and minutes 30.
int HoursSpinnerPosition(std::int32_t offset) { return (offset + 6000) / 60; }
int MinutesSpinnerPosition(std::int32_t offset) { return (offset + 6000) % 60; }

namespace {
std::int32_t ClampOffset(std::int32_t v) { return std::clamp(v, -kMaxManualOffset, kMaxManualOffset); }
}  // namespace

std::int32_t OffsetAfterHoursStep(std::int32_t offset, int position) {
    position = std::clamp(position, kHoursSpinnerMin, kHoursSpinnerMax);
    const std::int32_t v = offset + 6000;
    // The minutes within the hour are kept: 330 with position 106 gives 30 + 6360 - 6000 = 390.
    return ClampOffset(v % 60 + position * 60 - 6000);
}

OffsetStep OffsetAfterMinutesStep(std::int32_t offset, int position) {
    std::int32_t v = offset + 6000;
    OffsetStep s;
    if (position <= -1) {
        // Stepping below 0 borrows from the hour: 540 becomes 539, with minutes position 59.
        v -= 1;
    } else if (position >= 60) {
        v += 1;
    } else {
        v = position + (v / 60) * 60;
    }
    s.offset = ClampOffset(v - 6000);
    // Taken from the clamped offset, so the position agrees with the result at the limits too.
    s.minutesPosition = MinutesSpinnerPosition(s.offset);
    return s;
}
