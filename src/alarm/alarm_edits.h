// Edits of the alarm dialog's working table: adding, deleting and moving
// alarms, with the relative targets renumbered so that every relative alarm
// keeps following the alarm it followed before.
//
// A relative alarm names its target by its 1-based number (RelTarget), so
// an edit that moves alarms to other numbers must move those numbers too.
#pragma once

#include "alarm/alarm_entry.h"

#include <vector>

inline constexpr int kMaxAlarms = 10000;

// Targets after alarms a and b swapped places.
void RenumberForSwap(std::vector<AlarmEntry>& alarms, int a, int b);
// Targets after an alarm was inserted at index p.
void RenumberForInsert(std::vector<AlarmEntry>& alarms, int p);
// Targets after the alarm at index p was deleted; an alarm that followed the
// deleted one keeps its number and so follows the alarm after it.
void RenumberForDelete(std::vector<AlarmEntry>& alarms, int p);

// Each returns the new current index, or -1 when the edit is not possible
// (10 000 alarms, the last alarm, a neighbour in another group or none).
// A new alarm is a copy of the template in the current alarm's group, placed
// right after the current one.
int AddAlarmAfter(AlarmTable& table, int current);
int DeleteAlarmAt(AlarmTable& table, int current);
// step -1 moves the current alarm up, +1 down, within its group.
int MoveAlarm(AlarmTable& table, int current, int step);
