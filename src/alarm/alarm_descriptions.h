// How alarms are described to the user: the one-line summary of a schedule,
// the ring time as a date or as the time remaining, the sentence of the alarm
// dialog, the tooltip cell, the action, the first line of the message, and
// the icon that stands for the action. Every place that shows an alarm uses
// these, so the wording is the same everywhere.
#pragma once

#include "alarm/alarm_entry.h"
#include "alarm/alarm_schedule.h"
#include "platform/civil_time.h"

#include <QString>
#include <cstdint>

class FileExistence;

// `use24h` everywhere below: the clock shows the 24-hour time (Digital 4).

// One line of at most 47 characters: 「毎月15 AM7:30」, 「月水金 AM7:30」,
// 「[相対] 1日前」; empty for an unknown type.
QString ScheduleSummary(const AlarmEntry& e, bool use24h);

struct RingTimeResult {
    QString text;
    std::int64_t minutes = 0;  // (ring - now + 60) div 60
};
// Mode 1: the time remaining from now to ring (seconds); other modes: the
// date-time `dateTime` in style 0 ("2025/5/5(月) 午前7:30"), 1
// ("2025年5月5日(月) 午前7時30分") or 2 (empty).
RingTimeResult RingTimeText(std::int64_t ring, std::int64_t now, int mode, bool use24h, int style,
                            const civil::SystemTime& dateTime);

struct RingSentenceResult {
    QString text;       // at most 127 characters
    bool bold = false;  // the alarm is the one that rings next
};
// The alarm dialog's sentence about when alarm i rings. Mode 0 the ring
// date-time, 1 the time remaining, 2 and 3 the current time.
RingSentenceResult RingSentence(const AlarmTable& table, int i, int mode, const ScheduleContext& ctx, bool use24h);

// The ring-time line of the tooltips for display mode `timeDisp` (0 date-time,
// 1 remaining), or "(鳴りません)".
QString RingCell(const AlarmTable& table, int i, int timeDisp, const ScheduleContext& ctx, bool use24h);

// What the alarm does: a quoted file (its first 30 characters) with the verb
// of its kind, or the power action.
QString ActionText(const AlarmEntry& e);
// The same for many alarms, with the files' presence looked up through `files`.
QString ActionText(const AlarmEntry& e, FileExistence& files);

// The text before the first line break, cut to `max` characters.
QString FirstLine(const QString& message, int max);

// The name of the icon that stands for an action: a freedesktop icon name,
// the icon of the file's type for a file, kProgramIconName where the program's
// own icon serves, or empty when there is none.
inline const QString kProgramIconName = QStringLiteral("marvolin");
QString ActionIcon(const QString& file, int action);
