// The countdown of a profile whose clock does not run, set from the command
// line (--timer, --timer-stop) in the store, where the clock's next start
// finds it.
#pragma once

#include "store/tool_context.h"

#include <cstdint>

// Stores a countdown of `seconds` in `unitFlag` ending `seconds` after the
// tool's clock time, as a running clock would have started it: the next start
// resumes it, or ends it at once when its time has passed. `seconds` 0 stops
// a stored countdown. Prints one line, or an error; returns the exit status.
int StoreTimerRequest(ToolContext& ctx, std::int64_t seconds, int unitFlag);
