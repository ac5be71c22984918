// The flicker's events handed out on the tick's wakes: the rate of a 1300 ms
// timer whatever the tick's cadence, one event per wake, nothing after a stop
// and no burst after a stall.
#include "face/flicker_cadence.h"

#include <gtest/gtest.h>

namespace {

using face::FlickerCadence;

int EventsOver(FlickerCadence& f, std::int64_t from, std::int64_t to, std::int64_t step) {
    int n = 0;
    for (std::int64_t t = from; t <= to; t += step) n += f.TakeDueEvent(t) ? 1 : 0;
    return n;
}

TEST(FlickerCadence, KeepsTheTimersRateOnAnyTickCadence) {
    for (std::int64_t tick : {1000, 500, 1}) {
        FlickerCadence f;
        f.Start(10000);
        EXPECT_FALSE(f.TakeDueEvent(10000 + 1299));
        // 13 minutes: 600 events of a 1300 ms timer.
        EXPECT_EQ(EventsOver(f, 10000, 10000 + 780000, tick), 600) << tick;
    }
}

TEST(FlickerCadence, StopsAndDropsWhatAStallMissed) {
    FlickerCadence f;
    EXPECT_FALSE(f.TakeDueEvent(5000));  // not started
    f.Start(0);
    EXPECT_TRUE(f.Running());
    // A minute asleep: one event, then the usual rate from there.
    EXPECT_TRUE(f.TakeDueEvent(60000));
    EXPECT_FALSE(f.TakeDueEvent(60001));
    EXPECT_EQ(EventsOver(f, 60001, 73001, 1), 10);
    f.Stop();
    EXPECT_FALSE(f.Running());
    EXPECT_FALSE(f.TakeDueEvent(200000));
    // A restart counts from its own start.
    f.Start(200000);
    EXPECT_FALSE(f.TakeDueEvent(201000));
    EXPECT_TRUE(f.TakeDueEvent(201300));
}

}  // namespace
