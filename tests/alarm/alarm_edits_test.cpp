#include "alarm/alarm_edits.h"

#include <gtest/gtest.h>

namespace {

// Six alarms; alarm 5 (index 5) is relative with RelTarget 4 (index 3);
// alarm index 0 is relative to index 1.
AlarmTable SixAlarms() {
    AlarmTable t;
    t.Allocate(6);
    for (int i = 0; i < 6; ++i) t.entries[i].MES = QString::number(i);
    t.entries[5].Type = AlarmTypeRelative;
    t.entries[5].RelTarget = 4;
    t.entries[0].Type = AlarmTypeRelative;
    t.entries[0].RelTarget = 2;
    return t;
}

int FindMessage(const AlarmTable& t, const char* mes) {
    for (int i = 0; i < t.Count(); ++i)
        if (t.entries[i].MES == mes) return i;
    return -1;
}

}  // namespace

TEST(AlarmEdits, RelativeTargetsFollowAddDeleteAndMove) {
    const struct {
        const char* edit;
        int current;
        int newCurrent;
        int target;  // RelTarget of the alarm whose message is "5"
    } cases[] = {
        {"add", 2, 3, 5},     // the new alarm lands at index 3; the target moves with it
        {"delete", 1, 1, 3},
        {"delete", 3, 3, 4},  // the deleted target's number now names its follower
        {"delete", 4, 4, 4},
        {"up", 4, 3, 5},      // index 3 and 4 swap: the target follows
        {"down", 3, 4, 5},
        {"down", 1, 2, 4},
    };
    for (const auto& c : cases) {
        AlarmTable t = SixAlarms();
        const std::string edit = c.edit;
        const int got = edit == "add" ? AddAlarmAfter(t, c.current)
                        : edit == "delete" ? DeleteAlarmAt(t, c.current)
                                           : MoveAlarm(t, c.current, edit == "up" ? -1 : 1);
        EXPECT_EQ(got, c.newCurrent) << c.edit << " " << c.current;
        const int rel = FindMessage(t, "5");
        ASSERT_GE(rel, 0);
        EXPECT_EQ(t.entries[rel].RelTarget, c.target) << c.edit << " " << c.current;
        EXPECT_EQ(t.AlarmNumber, t.Count());
        EXPECT_EQ(t.playerSlots.size(), t.entries.size());
    }
}

TEST(AlarmEdits, NewAlarmIsTheNewAlarmTemplateInTheCurrentGroupAndLimitsHold) {
    AlarmTable t = SixAlarms();
    t.NewAlarm.MES = "new";
    t.NewAlarm.File = "/sounds/alarm-clock-elapsed.oga";
    t.entries[2].Group = 7;
    ASSERT_EQ(AddAlarmAfter(t, 2), 3);
    EXPECT_EQ(t.entries[3].MES, "new");
    EXPECT_EQ(t.entries[3].File, "/sounds/alarm-clock-elapsed.oga");
    EXPECT_EQ(t.entries[3].Group, 7);
    EXPECT_EQ(t.entries[0].RelTarget, 2);  // a target before the insertion stays

    // Moving across a group boundary, past the ends, deleting the last alarm
    // and adding beyond 10 000 do nothing.
    EXPECT_EQ(MoveAlarm(t, 4, -1), -1);
    EXPECT_EQ(MoveAlarm(t, 0, -1), -1);
    EXPECT_EQ(MoveAlarm(t, t.Count() - 1, 1), -1);
    AlarmTable one;
    one.Allocate(1);
    EXPECT_EQ(DeleteAlarmAt(one, 0), -1);
    AlarmTable full;
    full.Allocate(kMaxAlarms);
    EXPECT_EQ(AddAlarmAfter(full, 5), -1);
    EXPECT_EQ(full.Count(), kMaxAlarms);
    // Deleting the last alarm makes the one before it current.
    const int last = t.Count() - 1;
    EXPECT_EQ(DeleteAlarmAt(t, last), last - 1);
}
