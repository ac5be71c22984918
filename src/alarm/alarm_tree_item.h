// How an alarm appears in the alarm dialog's tree: its line (the schedule's
// summary and the start of its message) and its picture (on, off, or on
// without a coming ring; each with its selected form).
#pragma once

#include "alarm/alarm_entry.h"

#include <QString>
#include <cstdint>

// 「毎日 AM7:00, "起きる時間 "」: the summary, then the message's first line cut
// to 20 characters, followed by "..." when it is longer, else one blank.
QString AlarmTreeText(const AlarmEntry& e, bool use24h);

// Pictures of the tree, in the order of their image list.
enum AlarmTreeImage : int {
    TreeImageOn = 0,
    TreeImageOff = 1,
    TreeImageOnSelected = 2,
    TreeImageOffSelected = 3,
    TreeImageOnIdle = 4,          // on, but no ring is coming
    TreeImageOnIdleSelected = 5,
    TreeImageGroup = 6,
};
struct TreeImagePair {
    int normal;
    int selected;
    bool operator==(const TreeImagePair&) const = default;
};
// `localNext` is the alarm's next ring on the computer's clock in minutes,
// `nowMinutes` the clock's minute.
TreeImagePair AlarmTreeImages(const AlarmEntry& e, std::int64_t localNext, std::int64_t nowMinutes);

// "グループ1" ... "グループ10" for group 0..9.
QString GroupName(int group);
