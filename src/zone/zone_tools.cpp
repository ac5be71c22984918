// Placeholder until this tool is built.
#include "zone/zone_tools.h"

int RunZonesTool(ToolContext& ctx) { ctx.err << "marvolin: this option is not available yet\n"; return 1; }
int RunWorldTool(ToolContext& ctx) { ctx.err << "marvolin: this option is not available yet\n"; return 1; }
