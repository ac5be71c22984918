// Placeholder until this tool is built.
#include "calendar/calendar_tools.h"

int RunDayTool(ToolContext& ctx) { ctx.err << "marvolin: this option is not available yet\n"; return 1; }
int RunMonthTool(ToolContext& ctx) { ctx.err << "marvolin: this option is not available yet\n"; return 1; }
