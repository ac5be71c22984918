// The command line's scripting tools: --add-alarm, --remove-alarm, --timer
// and --timer-stop. When a clock of the profile runs, the change goes through
// it (alarms on the session bus, the countdown on the single-instance
// socket as "/wMesTimer" does), so the running clock and the store never
// disagree; otherwise the tool changes the store itself.
#pragma once

#include "store/tool_context.h"

int RunAddAlarmTool(ToolContext& ctx);
int RunRemoveAlarmTool(ToolContext& ctx);
int RunTimerTool(ToolContext& ctx);
int RunTimerStopTool(ToolContext& ctx);
