/*
 * Builds the action list and the action line from ActionText, by way of a temporary alarm that
 * holds only an action and the no-message flag, so the wording matches the other alarm texts.
 */
#include "alarm/alarm_action_choices.h"

#include "alarm/alarm_descriptions.h"

namespace {

// The action's own name as every alarm text gives it.
QString ActionName(int action, bool noMessage) {
    AlarmEntry e;
    e.Action = action;
    e.ON = noMessage ? AlarmOnNoMessage : 0;
    return ActionText(e);
}

}  // namespace

QStringList ActionListItems() {
    // The file item is written out here because ActionText returns an empty text for a file action
    // without a file.
    QStringList items{ActionName(AlarmActionCdAudio, false), QStringLiteral("ファイル指定")};
    for (int a = AlarmActionStandBy; a <= AlarmActionLogOff; ++a) items << ActionName(a, false);
    return items;
}

QString ActionLine(int action, bool noMessage) {
    if (action == AlarmActionCdAudio) return (ActionName(action, false) + QStringLiteral("を再生します。")).left(49);
    if (action < AlarmActionStandBy || action > AlarmActionLogOff) return {};
    return (ActionName(action, noMessage) + QStringLiteral("します。")).left(49);
}
