// When the main tick comes next: just past the clock's next half or whole
// second, never hard on the heels of the tick before, and the half-second
// tick only while something counts in ticks.
#include "app/tick_schedule.h"

#include "timer/timer_state.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using tick_schedule::DelayToNextTick;
using tick_schedule::HalfTickWanted;

TEST(TickSchedule, AimsJustPastTheNextMark) {
    struct Case {
        int ms;
        bool half;
        int delay;
    };
    const Case cases[] = {
        {4, true, 500},     // on the mark: the next half second
        {4, false, 1000},   // resting: the next whole second
        {504, false, 500},  // a half-second tick of a busy spell, then at rest
        {504, true, 500},
        {0, true, 504},     // a little early: still past the half second
        {450, true, 554},   // late, close to the half-second mark: that one is skipped
        {950, false, 1054}, // close to the next second: the one after
        {700, false, 304},
        {999, true, 505},
        {-3, true, 504},    // out-of-range readings count as the start of a second
    };
    for (const Case& c : cases)
        EXPECT_EQ(DelayToNextTick(c.ms, c.half), c.delay) << c.ms << (c.half ? " half" : " whole");
    // Every delay lands kPastTheMarkMs past a mark and at least the shortest gap ahead.
    for (int ms = 0; ms < 1000; ++ms)
        for (bool half : {false, true}) {
            const int d = DelayToNextTick(ms, half);
            EXPECT_GE(d, tick_schedule::kShortestGapMs);
            EXPECT_EQ((ms + d) % (half ? 500 : 1000), tick_schedule::kPastTheMarkMs) << ms;
        }
}

TEST(TickSchedule, HalfTickOnlyWhileSomethingCountsInTicks) {
    Model settled;
    settled.run.StartTicks = 11;
    settled.run.OpenCountdown = 0;
    EXPECT_FALSE(HalfTickWanted(settled, 0));

    const std::function<void(Model&)> busy[] = {
        [](Model& m) { m.run.StartTicks = 3; },
        [](Model& m) { m.run.OpenCountdown = 1; },
        [](Model& m) { m.run.resumeCountdown = 2; },
        [](Model& m) { m.run.AlarmCheckRequest = 1; },
        [](Model& m) { m.clock.adjusting = 1; },
        [](Model& m) { m.settings.iTimer = timerstate::StopRequested; },
    };
    for (const auto& make : busy) {
        Model m = settled;
        make(m);
        EXPECT_TRUE(HalfTickWanted(m, 0));
    }
    EXPECT_TRUE(HalfTickWanted(settled, 2));  // a hidden clock waits to come back

    // A running countdown goes by the clock's seconds and needs no half tick.
    Model running = settled;
    running.settings.iTimer = 90;
    EXPECT_FALSE(HalfTickWanted(running, 0));
}

}  // namespace
