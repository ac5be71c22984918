// Command-line tool of the alarms: the alarms that are on and their next rings.
#pragma once
#include "alarm/alarm_entry.h"
#include "alarm/alarm_schedule.h"
#include "store/tool_context.h"

#include <QStringList>

int RunAlarmsTool(ToolContext& ctx);  // --alarms

// Brings every enabled alarm's Next up to date as the alarm check does (an
// alarm whose time has come or that has none is computed afresh), then lists
// the enabled ones: number, summary, next ring or "(鳴りません)", action and
// the message's first line, tab-separated; the last line is the number of the
// alarm that rings next (0 when none).
QStringList AlarmListing(AlarmTable& table, const ScheduleContext& ctx, bool use24h);
