// The ALARM section of a settings file: the time-signal values, the timer's
// stored values and the whole alarm table, each part written and read only
// when its category is chosen. Paths are kept in the folder-token form, so a
// file made on one computer finds the same sounds on another. Messages are
// split into one key per line, as a file line holds no line break.
#pragma once

#include "alarm/alarm_entry.h"
#include "alarm/alarm_schedule.h"
#include "alarm/alarm_store.h"
#include "platform/known_folders.h"
#include "platform/profile_file.h"
#include "store/settings_store.h"

inline const QString kAlarmSection = QStringLiteral("ALARM");
// The most message lines a file keeps per alarm.
inline constexpr int kMaxMessageLines = 15;

// The categories of a settings file that this section carries.
struct AlarmSectionParts {
    bool signal = true;   // TimeSignal
    bool alarms = true;   // Alarms
    bool timer = true;    // Timer
};

// Key prefix of alarm `number` (1-based): "Alarm00001", or "Alarm1" in files
// older than version 9000.
QString AlarmSectionPrefix(int number, int alarmVersion = 9000);

// Writes the section; `TimerFlag` (kept with the main settings) goes with the
// timer's values. `folders` turns paths into their token form (none: as they
// are). `progress` is told the steps as each part is done.
void WriteAlarmSection(ProfileFile& file, const AlarmStoreData& data, std::int32_t TimerFlag,
                       const AlarmSectionParts& parts, const KnownFolders* folders,
                       const SectionProgress& progress = {});

// Reads the section into `data` and `TimerFlag`: a missing key keeps the value
// held; with the alarms part, the table is made anew with the file's count,
// every alarm starting from the template, and alarms without a next time get
// one computed with `ctx`.
void ReadAlarmSection(const ProfileFile& file, AlarmStoreData& data, std::int32_t& TimerFlag,
                      const AlarmSectionParts& parts, const KnownFolders* folders, const ScheduleContext& ctx,
                      const SectionProgress& progress = {});

// The parts the file's section carries: a part is there when the section
// holds at least one of its keys (the alarms: their count or an alarm's key).
AlarmSectionParts AlarmSectionHolds(const ProfileFile& file);

// The message as file lines: split at each CR LF, at most 15 lines; an empty
// message is one empty line.
QStringList MessageLines(const QString& message);
