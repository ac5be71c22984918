// Countdown lengths written by users and scripts: "90s", "3m", "2h", "1d",
// "1h30m", or a bare number of minutes (the unit of the "/wMesTimer" switch).
#pragma once

#include <QString>
#include <cstdint>
#include <optional>

struct TimerDuration {
    std::int64_t seconds = 0;
    std::int32_t unitFlag = 0;  // 0x10 seconds, 0x20 minutes, 0x40 hours, 0x80 days
};

// The length, 1 second to the longest countdown; nullopt with `problem` set
// when the text is not a length or is out of range.
std::optional<TimerDuration> ParseTimerDuration(const QString& text, QString* problem = nullptr);

// The unit that shows a length exactly in the timer's texts: the largest of
// days, hours, minutes and seconds that divides it.
std::int32_t TimerUnitFor(std::int64_t seconds);
