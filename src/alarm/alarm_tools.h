// Command-line tool of the alarms: the alarms that are on and their next rings.
#pragma once
#include "store/tool_context.h"

int RunAlarmsTool(ToolContext& ctx);  // --alarms
