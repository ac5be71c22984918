// The iCalendar import: each event with a start time becomes an alarm whose
// schedule equals the event's recurrence where an alarm schedule can say it,
// or the alarm of its next occurrence otherwise. Nothing already there is
// replaced: the alarms go into the table's free places (alarms that are off
// and have no message, file or parameters), then after its end, up to the
// table's limit.
#pragma once

#include "alarm/alarm_schedule.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

struct IcsImportOptions {
    int group = -1;  // 0..9; -1: the group of the first free place (an exported alarm keeps its own)
    ScheduleContext schedule;  // now, for the next occurrences and the next rings
};

struct IcsImportReport {
    bool ok = false;           // false: the file was refused whole and nothing changed
    QString error;             // why, when refused
    int added = 0;             // alarms made
    int approximate = 0;       // of them, the ones that ring only at the next occurrence
    QStringList lines;         // what was approximated or skipped, and why
    // The report as the user reads it.
    QString Text() const;
};

IcsImportReport ImportIcs(const QByteArray& bytes, AlarmTable& table, const IcsImportOptions& options);
