// The clock's normal start: single instance, settings, windows, event loop.
#pragma once
#include "store/tool_context.h"

int RunClock(ToolContext& ctx, int& argc, char** argv);
