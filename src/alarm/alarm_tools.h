// Command-line tools of the alarms: the alarms that are on and their next
// rings (as text or JSON), and adding and removing alarms in the store of a
// profile whose clock does not run.
#pragma once

#include <functional>
#include "alarm/alarm_entry.h"
#include "alarm/alarm_schedule.h"
#include "alarm/alarm_script.h"
#include "alarm/alarm_store.h"
#include "calendar/holiday_rule.h"
#include "platform/registry.h"
#include "platform/system_zones.h"
#include "store/app_settings.h"
#include "store/tool_context.h"
#include "zone/system_zone_table.h"
#include "zone/zone_entry.h"

#include <QStringList>
#include <QVariantMap>
#include <memory>

int RunAlarmsTool(ToolContext& ctx);  // --alarms, --alarms --json
// --rings N: for each alarm that is on, its number and its next N rings on
// its wall clock (YYYY-MM-DDTHH:MM), tab-separated.
int RunRingsTool(ToolContext& ctx);

// A profile's alarms as the clock's start-up reads them, with everything
// their rings depend on (settings, zones, holidays) and the time-signal and
// timer values, so that the alarm store can be written back whole. `schedule`
// points into the record, which therefore stays where it was made.
struct ToolAlarms {
    std::unique_ptr<Registry> registry;
    AppSettings settings;
    std::unique_ptr<SystemZones> systemZones;
    SystemZoneTable zoneTable;
    ZoneList zones;
    AlarmRandom random;
    HolidayCalendar holidays;
    ScheduleContext schedule;
    AlarmStoreData data;
    ToolAlarms() = default;
    ToolAlarms(const ToolAlarms&) = delete;
    ToolAlarms& operator=(const ToolAlarms&) = delete;
};
// `forWriting` opens (and makes) the profile's store even when it does not
// exist yet; else a profile without a store reads as an empty one and no file
// is made.
std::unique_ptr<ToolAlarms> LoadToolAlarms(ToolContext& ctx, bool forWriting);

// Brings the next ring of every enabled alarm whose time has come (or that has
// none, or whose holiday rule no longer allows it) up to date, as the alarm
// check does, in memory only.
void RefreshPassedRings(AlarmTable& table, const ScheduleContext& ctx);

// The changes of a profile whose clock does not run, written to its store
// through the dialog's "OK" rules (every next ring computed, the alarm store
// written). Each prints one line of what it did, or an error, and returns the
// exit status.
int AddAlarmToStore(ToolContext& ctx, const QVariantMap& fields);
int RemoveAlarmFromStore(ToolContext& ctx, std::int64_t number);
// "alarm 3 (月水金 AM7:30, "会議 ") added: next ring 2027-01-06 07:30", with
// `what` after the description ("none" when it does not ring).
QString AlarmLine(const AlarmScriptRecord& r, const QString& what);

// Brings every enabled alarm's Next up to date as the alarm check does (an
// alarm whose time has come or that has none is computed afresh), then lists
// the enabled ones: number, summary, next ring or "(鳴りません)", action and
// the message's first line, tab-separated; the last line is the number of the
// alarm that rings next (0 when none).
QStringList AlarmListing(AlarmTable& table, const ScheduleContext& ctx, bool use24h);
// The same lines handed to `line` one by one, each laid out in one reused
// buffer (ten thousand alarms make ten thousand lines).
void AlarmListing(AlarmTable& table, const ScheduleContext& ctx, bool use24h,
                  const std::function<void(QStringView line)>& line);
