/*
 * Turns the user's steps into changes in seconds and applies them to the clock. AdjustmentChange
 * and WheelChange compute a difference without touching any state. ApplyAdjustment checks the
 * resulting time before storing it.
 */
#include "app/time_adjustment.h"

#include <algorithm>

std::int64_t AdjustmentChange(std::int64_t now, AdjustField field, int d) {
    switch (field) {
    case AdjustField::Day: return std::int64_t(d) * 86400;
    case AdjustField::Hour: return std::int64_t(d) * 3600;
    case AdjustField::Minute: return std::int64_t(d) * 60;
    case AdjustField::Second: return d;
    case AdjustField::Year:
    case AdjustField::Month: break;
    }
    // Years and months vary in length, so the step is made on the calendar fields and turned back
    // into a difference.
    civil::SystemTime t = civil::FromSeconds(now);
    if (field == AdjustField::Year) {
        t.wYear = std::clamp(t.wYear + d, 0, 30800);
    } else {
        t.wMonth += d;
        if (t.wMonth < 1) {
            if (t.wYear > 0) {
                --t.wYear;
                t.wMonth = 12;
            } else {
                t.wMonth = 12;
            }
        } else if (t.wMonth > 12) {
            if (t.wYear < 30800) {
                ++t.wYear;
                t.wMonth = 1;
            } else {
                t.wMonth = 12;
            }
        }
    }
    // Shortened before the conversion: 31 January plus one month becomes 28 February, a change of
    // 28 days or 2419200 seconds.
    if (t.wMonth == 2) t.wDay = std::min(t.wDay, 28);
    if (t.wMonth == 4 || t.wMonth == 6 || t.wMonth == 9 || t.wMonth == 11) t.wDay = std::min(t.wDay, 30);
    return civil::ToSeconds(t) - now;
}

std::int64_t WheelChange(int delta, bool shift, bool ctrl) {
    if (delta == 0) return 0;
    // Only the sign of delta counts, so 120 and 240 both give -60.
    std::int64_t step = delta > 0 ? -60 : 60;
    if (shift && ctrl) step *= 86400;
    else if (shift) step *= 60;
    else if (ctrl) step *= 1440;
    return step;
}

bool ApplyAdjustment(ClockBase& c, AppSettings& s, std::int64_t change) {
    const std::int64_t shown = c.Paused ? s.EndTimeSeconds() : c.ClockSeconds;
    const std::int64_t result = shown + change;
    if (result < 0 || result > civil::ClockLimit) return false;
    if (c.Paused) SetEndTime(s, s.EndTimeSeconds() + change);
    else SetAdjustOffset(s, s.AdjustOffset() + change);
    return true;
}

void ReturnToComputerTime(ClockBase& c, AppSettings& s, std::int64_t local) {
    // Both bases are set, so the result holds whether the clock is paused or running.
    c.ClockSeconds = local;
    SetEndTime(s, local);
    SetAdjustOffset(s, 0);
}
