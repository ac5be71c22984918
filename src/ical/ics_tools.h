// The iCalendar tools: --export-ics FILE [--categories ...] [--from YYYY --to
// YYYY] and --import-ics FILE [--group N]. An import is handed to the running
// clock of the profile, which adds the alarms itself.
#pragma once

#include "alarm/alarm_tools.h"
#include "ical/ics_export.h"
#include "store/tool_context.h"

int RunExportIcsTool(ToolContext& ctx);
int RunImportIcsTool(ToolContext& ctx);

// The export's input from a profile's loaded alarms.
IcsExportInput IcsExportFrom(const ToolAlarms& t);
