// Command-line tools of the calendar: one day's texts and one month's marks.
#pragma once
#include "store/tool_context.h"

int RunDayTool(ToolContext& ctx);     // --day YYYY-MM-DD
int RunMonthTool(ToolContext& ctx);   // --month YYYY-MM
