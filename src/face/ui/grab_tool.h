// Command-line tool that paints the clock face once into a PNG file.
#pragma once
#include "store/tool_context.h"

int RunGrabTool(ToolContext& ctx);    // --grab FILE
