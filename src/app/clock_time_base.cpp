#include "app/clock_time_base.h"

void SetAdjustOffset(AppSettings& s, std::int64_t offset) { AppSettings::Split(offset, s.DefTime, s.DefTime2); }
void SetEndTime(AppSettings& s, std::int64_t endTime) { AppSettings::Split(endTime, s.EndTime, s.EndTime2); }

void InitEndTime(AppSettings& s, std::int64_t localSeconds) {
    if (s.EndTime == 0 && s.EndTime2 == 0) SetEndTime(s, localSeconds);
}

void ComputeClockTime(ClockBase& c, AppSettings& s, std::int64_t localSeconds) {
    std::int64_t offset = s.AdjustOffset();
    c.ClockSeconds = localSeconds + offset;
    if (c.Paused) {
        // The shown time stands still; the offset follows so that the clock
        // goes on from the frozen time without a jump when the pause ends.
        const std::int64_t frozen = s.EndTimeSeconds();
        offset += frozen - c.ClockSeconds;
        c.ClockSeconds = frozen;
    }
    if (c.ClockSeconds > civil::ClockLimit) {
        // Past 30800-12-31 23:59:59 the clock starts again at 1970. The wrap
        // takes the whole period, so the seconds go on 0, 1, 2 without one
        // being lost at the turn.
        offset -= civil::ClockLimit + 1;
        c.ClockSeconds -= civil::ClockLimit + 1;
        if (c.ClockSeconds > civil::ClockLimit) {
            offset -= c.ClockSeconds;
            c.ClockSeconds = 0;
        }
    }
    // A stored offset may put the clock before 1970 (a damaged or foreign
    // value); the clock never shows such a time, it starts from 1970 instead.
    if (c.ClockSeconds < 0) {
        offset -= c.ClockSeconds;
        c.ClockSeconds = 0;
    }
    SetAdjustOffset(s, offset);
    if (!c.Paused) SetEndTime(s, c.ClockSeconds);
    c.ClockTime = civil::FromSeconds(c.ClockSeconds);
    c.minuteHand = c.ClockTime.wMinute;
    c.secondHand = c.ClockTime.wSecond;
    c.hourHand = (c.ClockTime.wHour % 12) * 5 + c.ClockTime.wMinute / 12;
}
