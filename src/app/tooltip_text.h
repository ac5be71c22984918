// The balloon tooltip of the main clock window: its title and its body with
// the next alarm, the pause notice and the clock's adjustment offset.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

struct TooltipText {
    QString title;
    QString body;  // at most 255 characters
};

struct TooltipAlarm {
    bool any = false;
    QString ringTime;
    bool zoneTied = false;
    QString message;
    QString action;
};

// "(時差 -1day 1:01:01)" and the like; empty for an offset of 0.
QString OffsetText(std::int64_t offset);

// `snoozes` are the lines of the rings put off by a snooze ("スヌーズ中：午前7時40分").
TooltipText BuildTooltip(bool alarmsPaused, const TooltipAlarm& next, std::int64_t offset,
                         const QStringList& snoozes = {});
