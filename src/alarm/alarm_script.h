// Alarms made, listed, switched and removed by scripts (the clock's bus
// interface and the command line), on the same table edits as the alarm
// dialog.
//
// A scripted alarm is described by named fields:
//   time     "HH:MM" or "YYYY-MM-DD HH:MM" (required)
//   repeat   once (default), daily, weekdays, monthly, month-end, yearly, hourly
//   days     with weekdays: "月水金" or "mon,wed,fri"
//   message  the message text (line breaks as LF)
//   file     an absolute path or a URL to play or open
//   group    1..10, the dialog's グループ1..グループ10
//   zone     0 the computer's clock, 1..8 a world-clock place
//   wake     true: wake the computer for this alarm
// It becomes the alarm the dialog would make: a copy of the table's template,
// switched on, with the schedule fields of its kind set. Every field error
// names the field, so that a caller can say which one is wrong.
#pragma once

#include "alarm/alarm_entry.h"
#include "alarm/alarm_schedule.h"

#include <QJsonArray>
#include <QString>
#include <QVariantMap>
#include <cstdint>
#include <optional>
#include <vector>

struct ScriptError {
    QString field;  // the field or argument at fault
    QString text;   // "field: what is wrong"
};

// The entry the fields describe, or the first error. `ctx` gives the alarm's
// "now" for a one-time alarm given as "HH:MM" (its next such minute) and
// the world-clock places that `zone` may name.
std::optional<AlarmEntry> AlarmFromFields(const QVariantMap& fields, const AlarmEntry& templ,
                                          const ScheduleContext& ctx, ScriptError& error);

// The edits. Each changes `table` only when it succeeds; the caller then
// recomputes the next rings (RecomputeNextRings) and writes the store.
// Adds the alarm as the last one of the table (the numbers of the others stay)
// and returns its index.
std::optional<int> AppendAlarm(AlarmTable& table, const AlarmEntry& entry, ScriptError& error);
// `number` is 1-based. Removing renumbers the relative alarms' targets as the
// dialog's delete does; the only alarm of a table is not removed.
bool RemoveAlarmNumber(AlarmTable& table, std::int64_t number, ScriptError& error);
bool SetAlarmNumberOn(AlarmTable& table, std::int64_t number, bool on, ScriptError& error);
// Every alarm's next ring, as the dialog's "OK" computes them.
void RecomputeNextRings(AlarmTable& table, const ScheduleContext& ctx);

// One alarm as scripts see it.
struct AlarmScriptRecord {
    std::uint32_t number = 0;   // 1-based
    bool on = false;
    QString description;        // the dialog tree's line
    std::int64_t nextUtc = 0;   // next ring, seconds since 1970 UTC; 0 none
    QString message;            // the message's first line
    // The remaining fields: type (stored kind 0-4), repeat (the word of the
    // fields above, or relative or random), time, days, group, zone, file,
    // action, wake.
    QVariantMap fields;
};

// Every alarm's record (`onlyOn`: the alarms that are on), from the stored
// next rings.
std::vector<AlarmScriptRecord> AlarmRecords(const AlarmTable& table, const ScheduleContext& ctx, bool use24h,
                                            bool onlyOn);
// One JSON object per record: number, on, description, next, message and
// the remaining fields beside them.
QJsonArray AlarmRecordsJson(const std::vector<AlarmScriptRecord>& records);
