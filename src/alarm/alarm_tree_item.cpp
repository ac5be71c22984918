/*
 * Turns an alarm into the text and picture of its tree line, without keeping any state.
 */
#include "alarm/alarm_tree_item.h"

#include "alarm/alarm_descriptions.h"

QString AlarmTreeText(const AlarmEntry& e, bool use24h) {
    // Asks for more than the 20 characters shown, so that a longer message can be noticed.
    const QString line = FirstLine(e.MES, 26);
    const QString tail = line.size() > 20 ? QStringLiteral("...") : QStringLiteral(" ");
    return ScheduleSummary(e, use24h) + QStringLiteral(", \"") + line.left(20) + tail + u'"';
}

TreeImagePair AlarmTreeImages(const AlarmEntry& e, std::int64_t localNext, std::int64_t nowMinutes) {
    if (!(e.ON & AlarmOnEnabled)) return {TreeImageOff, TreeImageOffSelected};
    // A ring in the current minute no longer counts as coming.
    if (localNext > nowMinutes) return {TreeImageOn, TreeImageOnSelected};
    return {TreeImageOnIdle, TreeImageOnIdleSelected};
}

QString GroupName(int group) { return QStringLiteral("グループ%1").arg(group + 1); }
