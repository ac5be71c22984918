// Placeholder until the clock window is built.
#include "app/ui/clock_application.h"

int RunClock(ToolContext& ctx, int&, char**) {
    ctx.err << "marvolin: the clock window is not available yet\n";
    return 1;
}
