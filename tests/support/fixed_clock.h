// A computer clock that stands at 1970-01-01 00:00 local time in a zone nine
// hours east of UTC, for widget tests and benchmarks whose windows only need
// some "now" and the computer's offset.
#pragma once

#include "platform/civil_time.h"
#include "platform/system_clock.h"

class FixedClock : public SystemClock {
public:
    civil::SystemTime LocalTime() const override { return civil::FromSeconds(0); }
    civil::SystemTime UtcTime() const override { return civil::FromSeconds(-32400); }
    int CurrentBiasMinutes() const override { return -540; }
};
