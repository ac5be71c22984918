// When the main clock window's tick comes next.
//
// The tick samples the clock twice a second. It is aimed just past each
// half-second mark of the clock's own seconds, so that a new second shows
// within a few milliseconds of its start rather than up to half a second
// late and unevenly. A half-second tick that would find nothing to do (no
// count running down in ticks, no request waiting) is left out, so that a
// resting clock wakes the computer once a second, as a minimal clock does.
#pragma once

#include "app/model.h"

namespace tick_schedule {

inline constexpr int kHalfSecondMs = 500;
// How far past a mark the tick aims: timers may come a little early or
// late, and a tick just before the mark would see the old second.
inline constexpr int kPastTheMarkMs = 4;
// Two ticks never come closer than this, so that a late tick does not make
// the counts that go by ticks run fast.
inline constexpr int kShortestGapMs = 100;

// Milliseconds from now to the next tick, given how far the clock is into
// its current second (0..999) and whether the half-second tick is wanted.
int DelayToNextTick(int msIntoSecond, bool halfTickWanted);

// Whether the next half-second tick has work to do: the start-up counts,
// the reopening of the remembered windows, the resume steps, a waiting
// alarm check, the time adjustment, a stop of the countdown timer, or a
// hidden clock (`hiddenCounter` of the fades) waiting to come back.
bool HalfTickWanted(const Model& model, int hiddenCounter);

}  // namespace tick_schedule
