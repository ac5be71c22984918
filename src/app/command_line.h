// The legacy switch "/wMesTimer" of the command line: a countdown request for
// the clock, handed to a running clock or applied to the one that starts.
//   /wMesTimer N [unit]   N seconds, minutes (the default), hours or days
//   /wMesTimer /stop      stop the running countdown
// Unit words in English or Japanese: sec 秒, min 分, hour 時, day 日.
#pragma once

#include "store/app_settings.h"

#include <QString>
#include <QStringList>
#include <cstdint>

// The largest countdown accepted, in seconds.
inline constexpr std::int64_t kTimerLimit = 90000000;

struct TimerRequest {
    bool found = false;     // "/wMesTimer" occurs
    std::int64_t value = 0; // seconds after the unit was applied
    int unitFlag = 0;       // 16 seconds, 32 minutes, 64 hours, 128 days
    // A request a clock can act on: found, and 0 <= value <= kTimerLimit.
    bool Valid() const { return found && value >= 0 && value <= kTimerLimit; }
};

// Reads the switch from the command line (the arguments that are not the
// program's own "--" options, joined by blanks).
TimerRequest ParseTimerSwitch(const QString& commandLine);
QString JoinCommandLine(const QStringList& args);

// What a start with this request does when no clock runs yet: the timer
// values of the settings the new clock starts with. An invalid request
// changes nothing. The unit bits stay as they were.
void ApplyStartRequest(AppSettings& settings, const TimerRequest& request);

// A running countdown (iTimer holds the remaining count).
inline bool TimerRunning(const AppSettings& s) { return s.iTimer <= kTimerLimit; }

// A request handed to the running clock (command 1001), after the user agreed
// to replace a running countdown: spTimer, the unit bits of TimerFlag, and the
// running count with its end time on the clock's scale (a value of 0 asks
// the timer to stop).
void ApplyMessageTimer(AppSettings& settings, std::int64_t clockSeconds, int unitFlag, std::int64_t value);

inline constexpr std::uint32_t kTimerIdle = 0x70000001;
inline constexpr std::uint32_t kTimerEnded = 0x70000002;
inline constexpr std::uint32_t kTimerStopRequest = 0x70000003;
