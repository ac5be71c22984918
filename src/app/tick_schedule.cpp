#include "app/tick_schedule.h"

#include "timer/timer_state.h"

namespace tick_schedule {

int DelayToNextTick(int msIntoSecond, bool halfTickWanted) {
    const int now = msIntoSecond < 0 ? 0 : msIntoSecond % 1000;
    const int step = halfTickWanted ? kHalfSecondMs : 1000;
    // The marks are kPastTheMarkMs past each step of the second; the first
    // one far enough ahead is the next tick.
    int mark = kPastTheMarkMs;
    while (mark < now + kShortestGapMs) mark += step;
    return mark - now;
}

bool HalfTickWanted(const Model& m, int hiddenCounter) {
    const RunState& run = m.run;
    return run.StartTicks < 11 || run.OpenCountdown > 0 || run.resumeCountdown > 0 || run.AlarmCheckRequest != 0 ||
           m.clock.adjusting != 0 || m.settings.iTimer == timerstate::StopRequested || hiddenCounter != 0;
}

}  // namespace tick_schedule
