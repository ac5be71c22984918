// Placeholder until this tool is built.
#include "alarm/alarm_tools.h"

int RunAlarmsTool(ToolContext& ctx) { ctx.err << "marvolin: this option is not available yet\n"; return 1; }
