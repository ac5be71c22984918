// The list texts of one alarm as both stores keep them (the registry's
// "AlarmTime" and the settings file's "Alarm00001Time" hold the same list),
// and the corrections every reader applies to a freshly read alarm.
#pragma once

#include "alarm/alarm_entry.h"

#include <QString>

// Default texts of missing list values.
inline const QString kDefaultTimeList = QStringLiteral("1/1,0:0,0,");
inline const QString kDefaultBetweenList = QStringLiteral("1,1,3,0,");
inline const QString kDefaultRandomList = QStringLiteral("1,3,0,");
inline const QString kDefaultMovieList = QStringLiteral("2,0,0,0,1000,");
inline const QString kDefaultDoList = QStringLiteral("0,0,0,");
inline const QString kDefaultLateList = QStringLiteral("3,3,1,");
inline const QString kDefaultZoneList = QStringLiteral("0,0,0,");

// "Month/Day,Hour:Minute,WeekdayRule", with a trailing comma when asked.
QString TimeListText(const AlarmEntry& e, bool trailingComma);
QString BetweenListText(const AlarmEntry& e);  // RelTarget, RelAmount, RelUnit, RelAfter
QString RandomListText(const AlarmEntry& e);   // RandomCount, RandomUnit, 0
QString MovieListText(const AlarmEntry& e);    // VideoSize, OpenWithApp, Repeat, MovieSpare, Volume
QString DoListText(const AlarmEntry& e);       // Action, DoSpare, WindowState
QString LateListText(const AlarmEntry& e);     // LateCount, LateUnit, LateUnlimited
QString ZoneListText(const AlarmEntry& e);     // Zone, 0, 0

void ApplyTimeList(AlarmEntry& e, const QString& text);
void ApplyBetweenList(AlarmEntry& e, const QString& text);
void ApplyRandomList(AlarmEntry& e, const QString& text);
void ApplyMovieList(AlarmEntry& e, const QString& text);   // a volume of 0 becomes 1000
void ApplyDoList(AlarmEntry& e, const QString& text);
void ApplyLateList(AlarmEntry& e, const QString& text);
void ApplyZoneList(AlarmEntry& e, const QString& text);

// The values that stand in for an alarm's missing stored values: the
// template, except that the late period is unlimited and the volume full.
AlarmEntry StoredAlarmBase(const AlarmEntry& templ);

// Counts of 0 become 1 (RandomCount, RelAmount, RelTarget).
void CorrectReadAlarm(AlarmEntry& e);

// Group of alarm `index` (0-based) when none is stored: ten alarms per group.
inline std::int16_t DefaultAlarmGroup(int index) { return static_cast<std::int16_t>(index / 10 % 10); }
