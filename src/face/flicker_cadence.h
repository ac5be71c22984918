// The flicker's 1300 ms events, counted on a steady clock and handed out on
// the main tick's wakes rather than by a timer of their own: the flicker is
// random in time anyway, and a clock that wakes only for its ticks costs the
// computer less. Over any stretch the events come at the same rate as from
// a 1300 ms timer; each comes at most one tick late.
#pragma once

#include <cstdint>

namespace face {

class FlickerCadence {
public:
    static constexpr std::int64_t kPeriodMs = 1300;

    // The count starts `nowMs` (a steady clock in milliseconds); the first
    // event is due one period later.
    void Start(std::int64_t nowMs);
    void Stop() { running_ = false; }
    bool Running() const { return running_; }

    // Whether an event is due by `nowMs`, and if so takes it. One event at a
    // time: after a long stall (the computer slept, the clock was busy) the
    // events missed meanwhile are dropped rather than delivered in a burst.
    bool TakeDueEvent(std::int64_t nowMs);

private:
    bool running_ = false;
    std::int64_t startMs_ = 0;
    std::int64_t delivered_ = 0;
};

}  // namespace face
