#include "face/flicker_cadence.h"

namespace face {

void FlickerCadence::Start(std::int64_t nowMs) {
    running_ = true;
    startMs_ = nowMs;
    delivered_ = 0;
}

bool FlickerCadence::TakeDueEvent(std::int64_t nowMs) {
    if (!running_ || nowMs < startMs_) return false;
    const std::int64_t due = (nowMs - startMs_) / kPeriodMs;
    if (due <= delivered_) return false;
    // More than one behind: what was missed is let go.
    delivered_ = due;
    return true;
}

}  // namespace face
