// Placeholder until this tool is built.
#include "face/ui/grab_tool.h"

int RunGrabTool(ToolContext& ctx) { ctx.err << "marvolin: this option is not available yet\n"; return 1; }
