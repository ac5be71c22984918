/*
 * Adds, deletes and moves alarms in the table while relative alarms keep their targets. Each edit
 * checks its limits first and returns -1 with the table unchanged, then changes the entries, then
 * renumbers the targets. Edits that change the number of alarms end with SyncCounts, which brings
 * AlarmNumber and the companion arrays to the new size.
 */
#include "alarm/alarm_edits.h"

#include <utility>

namespace {

// Calls f with each relative alarm and its target as a 0-based index, while RelTarget itself stays
// 1-based.
template <typename F>
void ForEachRelative(std::vector<AlarmEntry>& alarms, F f) {
    for (AlarmEntry& e : alarms)
        if (e.Type == AlarmTypeRelative) f(e, e.RelTarget - 1);
}

void SyncCounts(AlarmTable& table) {
    table.AlarmNumber = static_cast<std::int16_t>(table.entries.size());
    table.playerSlots.resize(table.entries.size(), 0);
    table.pendingMessages.resize(table.entries.size());
}

}  // namespace

void RenumberForSwap(std::vector<AlarmEntry>& alarms, int a, int b) {
    ForEachRelative(alarms, [a, b](AlarmEntry& e, int t) {
        if (t == a) e.RelTarget = static_cast<std::int16_t>(b + 1);
        else if (t == b) e.RelTarget = static_cast<std::int16_t>(a + 1);
    });
}

void RenumberForInsert(std::vector<AlarmEntry>& alarms, int p) {
    ForEachRelative(alarms, [p](AlarmEntry& e, int t) {
        if (t >= p) e.RelTarget = static_cast<std::int16_t>(e.RelTarget + 1);
    });
}

void RenumberForDelete(std::vector<AlarmEntry>& alarms, int p) {
    ForEachRelative(alarms, [p](AlarmEntry& e, int t) {
        // After deleting index 2, a target of 5 becomes 4, while targets 1 to 3 stay.
        if (t > p) e.RelTarget = static_cast<std::int16_t>(e.RelTarget - 1);
    });
}

int AddAlarmAfter(AlarmTable& table, int current) {
    const int count = table.Count();
    if (count >= kMaxAlarms || current < 0 || current >= count) return -1;
    AlarmEntry fresh = table.NewAlarm;
    fresh.Group = table.entries[static_cast<std::size_t>(current)].Group;
    table.entries.insert(table.entries.begin() + current + 1, fresh);
    RenumberForInsert(table.entries, current + 1);
    SyncCounts(table);
    return current + 1;
}

int DeleteAlarmAt(AlarmTable& table, int current) {
    const int count = table.Count();
    if (count <= 1 || current < 0 || current >= count) return -1;
    table.entries.erase(table.entries.begin() + current);
    RenumberForDelete(table.entries, current);
    SyncCounts(table);
    // Deleting the last of five alarms (index 4) makes index 3 current; elsewhere the index stays
    // and names the following alarm.
    return std::min(current, table.Count() - 1);
}

int MoveAlarm(AlarmTable& table, int current, int step) {
    const int other = current + step;
    if (current < 0 || current >= table.Count() || other < 0 || other >= table.Count()) return -1;
    auto& a = table.entries[static_cast<std::size_t>(current)];
    auto& b = table.entries[static_cast<std::size_t>(other)];
    if (a.Group != b.Group) return -1;
    std::swap(a, b);
    RenumberForSwap(table.entries, current, other);
    return other;
}
