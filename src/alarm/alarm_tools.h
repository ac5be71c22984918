// Command-line tool of the alarms: the alarms that are on and their next rings.
#pragma once
#include "alarm/alarm_entry.h"
#include "alarm/alarm_schedule.h"
#include "alarm/alarm_store.h"
#include "store/app_settings.h"
#include "store/tool_context.h"
#include "zone/system_zone_table.h"
#include "zone/zone_entry.h"

#include <QStringList>

int RunAlarmsTool(ToolContext& ctx);  // --alarms

// The profile's alarms as the clock's start-up reads them, for the tools:
// the settings, the world-clock places with their current offsets, the timer
// values and the alarm table, and the schedule context at the tool's clock.
// Nothing is written back.
struct ToolAlarms {
    AppSettings settings;
    SystemZoneTable zoneTable;
    ZoneList zones;
    AlarmRandom random;
    AlarmStoreData alarms;
    ScheduleContext schedule;  // points into this record: not to be copied
    ToolAlarms() = default;
    ToolAlarms(const ToolAlarms&) = delete;
    ToolAlarms& operator=(const ToolAlarms&) = delete;
};
void LoadToolAlarms(ToolContext& ctx, ToolAlarms& alarms);

// Brings every enabled alarm's Next up to date as the alarm check does (an
// alarm whose time has come or that has none is computed afresh), then lists
// the enabled ones: number, summary, next ring or "(鳴りません)", action and
// the message's first line, tab-separated; the last line is the number of the
// alarm that rings next (0 when none).
QStringList AlarmListing(AlarmTable& table, const ScheduleContext& ctx, bool use24h);
