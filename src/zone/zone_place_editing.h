// The rules of editing the world clock's places: a working copy of the list
// with add, delete and moves, the record of where each place came from (so
// that alarms naming a place by its position follow it), and the hours and
// minutes spinners of a manual offset.
#pragma once

#include "zone/system_zone_table.h"
#include "zone/zone_entry.h"

#include <cstdint>
#include <vector>

struct ZoneWorkingList {
    std::vector<ZoneEntry> entries;   // the working count is entries.size()
    // The 1-based position each entry had in the list the copy was made from;
    // 0 for an entry added since.
    std::vector<int> origin;
    int originalCount = 0;
    int current = 0;                  // index shown in the fields; -1 without entries

    int Count() const { return static_cast<int>(entries.size()); }
    ZoneEntry* Current() { return current >= 0 && current < Count() ? &entries[static_cast<std::size_t>(current)] : nullptr; }

    // Each does nothing (and returns false) where the list does not allow it:
    // add at 8 entries, delete at fewer than 2, up on the first, down on the last.
    bool Add(const SystemZoneTable& table);
    bool Remove();
    bool MoveUp();
    bool MoveDown();

    // Old 1-based position -> new 1-based position, or 0 when that place was
    // deleted; index 0 of the result is unused.
    std::vector<int> Renumbering() const;
};

ZoneWorkingList StartWorkingList(const ZoneList& list, int row);

// A new place: "新しいゾーン" on the computer's own zone.
ZoneEntry NewZoneEntry(const SystemZoneTable& table);

// The place an alarm names (0 = the computer's clock, 1..8 a place) after the
// list was edited: the same place at its new position, 0 when the place was
// deleted, anything else unchanged.
int RenumberedZone(const std::vector<int>& renumbering, int zone);

// Manual offsets are kept within a day of UTC.
inline constexpr std::int32_t kMaxManualOffset = 1440;
// The hours spinner shows 100 + hours (76..124), the minutes spinner -1..60
// (the ends wrap into the hour).
inline constexpr int kHoursSpinnerMin = 76, kHoursSpinnerMax = 124;
inline constexpr int kMinutesSpinnerMin = -1, kMinutesSpinnerMax = 60;
int HoursSpinnerPosition(std::int32_t offset);
int MinutesSpinnerPosition(std::int32_t offset);

struct OffsetStep {
    std::int32_t offset = 0;
    int minutesPosition = 0;          // where the minutes spinner is to stand
};
// The offset after the hours spinner moved to `position`.
std::int32_t OffsetAfterHoursStep(std::int32_t offset, int position);
// The offset after the minutes spinner moved to `position` (-1 borrows from
// the hour and shows 59, 60 carries into it and shows 0).
OffsetStep OffsetAfterMinutesStep(std::int32_t offset, int position);
