// Command-line tools of the world clock: the system's zones and the entries.
#pragma once
#include "store/tool_context.h"

int RunZonesTool(ToolContext& ctx);   // --zones
int RunWorldTool(ToolContext& ctx);   // --world
