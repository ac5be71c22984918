// The iCalendar export (RFC 5545): the alarms that are on, as events whose
// recurrence says their schedule, and the Japanese calendar's days (holidays,
// rokuyō, old-calendar dates) as all-day events, for other calendar programs.
#pragma once

#include "alarm/alarm_schedule.h"
#include "calendar/holiday_rule.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// What an export holds (--categories alarms,holidays,rokuyo,lunar,daymarks):
// rokuyō and old-calendar dates as all-day events of their own, or both as
// X- properties of one all-day event per day (daymarks).
struct IcsContent {
    bool alarms = true;
    bool holidays = true;
    bool rokuyo = false;
    bool lunar = false;
    bool dayMarks = false;
};
// The content of a category list; nullopt with the unknown name in `unknown`.
std::optional<IcsContent> ParseIcsCategories(const QStringList& names, QString* unknown);

inline constexpr int kIcsFirstYear = 1955;
inline constexpr int kIcsLastYear = 2099;

// The world-clock place of an alarm, as a calendar names it: the tz database
// zone of a place that follows a system zone, or the fixed offset of a manual one.
struct IcsZone {
    QString iana;             // empty for a manual offset
    std::int32_t offset = 0;  // minutes east of UTC, now
};

struct IcsExportInput {
    const AlarmTable* table = nullptr;
    ScheduleContext schedule;                 // now, zones, holidays of the rules
    const HolidayCalendar* calendar = nullptr;
    std::vector<IcsZone> zones;               // world-clock entry k at k - 1
    int fromYear = 0;                         // the days' years, inclusive
    int toYear = 0;
    std::int64_t stampUtcSeconds = 0;         // DTSTAMP
    IcsContent content;
};

// The rings an event lists when its recurrence cannot be said as a rule.
inline constexpr int kIcsListedRings = 50;

// Empty when the iCalendar library cannot be loaded (IcalLibraryLoaded).
QByteArray ExportIcs(const IcsExportInput& in);

// The recurrence rule (RRULE value) that says alarm e's schedule exactly, or
// nullopt when none does (relative and random alarms, a fixed year, the moves
// off weekends, rings only on holidays).
std::optional<QString> AlarmRecurrenceRule(const AlarmEntry& e);
