// The one wake from sleep that the clock keeps armed: a timer of the kernel's
// alarm clock (CLOCK_REALTIME_ALARM), which brings a suspended computer up at
// its time. Making one takes CAP_WAKE_ALARM. In this order:
//   1. the clock makes the timer itself, when its session grants the
//      capability ("timerfd");
//   2. otherwise the small helper marvolin-wake, which the package gives that
//      capability, holds it for the clock, told over a pipe ("helper");
//   3. otherwise nothing can wake the computer, and the reason says what is
//      missing and what would grant it ("cannot: REASON").
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>

class WakeAlarm {
public:
    enum class Way { Cannot, Timerfd, Helper };
    virtual ~WakeAlarm() = default;
    virtual Way way() const = 0;
    // Why nothing can wake the computer, and what would grant it; empty
    // when a wake can be armed.
    virtual QString cannotReason() const = 0;
    // Arms the wake at `utcSeconds` (the computer's real time, seconds since
    // 1970, UTC), replacing the one before; 0 disarms. False when the wake
    // could not be armed.
    virtual bool Arm(std::int64_t utcSeconds) = 0;
    // The wake armed last (0 none).
    virtual std::int64_t armed() const = 0;
};

// Tries the ways in their order. `programDir` is the clock's own folder,
// where the helper is looked for first (the build folder), then in the
// installed helper folder relative to it.
std::unique_ptr<WakeAlarm> MakeWakeAlarm(const QString& programDir);

// "timerfd", "helper" or "cannot: REASON".
QString WakeWayText(const WakeAlarm& wake);

// Where the helper is looked for, in order.
QStringList WakeHelperPlaces(const QString& programDir);

// The real time (UTC seconds since 1970) at which the computer's local wall
// clock shows `localSeconds`, for a clock that shows `nowLocalSeconds` now
// (the --at clock runs apart from the computer's): now plus the distance
// between the two, measured in the computer's time zone so that a change of
// daylight saving time between them counts.
std::int64_t RealTimeOfLocal(std::int64_t localSeconds, std::int64_t nowLocalSeconds);
