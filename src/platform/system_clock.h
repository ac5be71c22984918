// Where "now" comes from. The real clock reads the computer's local time, UTC
// and current offset; an offset clock (the --at option) appears to start at a
// chosen local time and runs on in real time; a stopped clock (--at with a
// tool) stays at it; tests use a fake behind the same interface.
#pragma once

#include "platform/civil_time.h"

#include <cstdint>
#include <memory>

class SystemClock {
public:
    virtual ~SystemClock() = default;
    // The computer's local wall time, with milliseconds.
    virtual civil::SystemTime LocalTime() const = 0;
    // Coordinated universal time.
    virtual civil::SystemTime UtcTime() const = 0;
    // The computer's current offset in minutes in the platform's sign
    // convention: UTC = local time + bias (Japan: -540).
    virtual int CurrentBiasMinutes() const = 0;
    // The computer's time zone may have changed (the zone watch fired): a
    // clock that keeps the zone's rules reads them again.
    virtual void ZoneChanged() const {}
    // An --at clock starts again at `localStart` (seconds since 1970, wall
    // clock), as a computer's clock moves on while it sleeps; the tests'
    // sleep stand-in uses it. Every other clock refuses (false).
    virtual bool RestartAt(std::int64_t localStart) {
        (void)localStart;
        return false;
    }
    // Moves a clock started at a chosen time (--at) forward to `local`
    // (seconds since 1970, wall clock), from where it runs on; never back.
    // Tests use it instead of waiting for a moment in real time. The real and
    // the stopped clock stay as they are. True when the clock moved.
    virtual bool SkipForwardTo(std::int64_t local) {
        (void)local;
        return false;
    }

    std::int64_t LocalSeconds() const { return civil::ToSeconds(LocalTime()); }
    std::int64_t UtcSeconds() const { return civil::ToSeconds(UtcTime()); }
};

std::unique_ptr<SystemClock> MakeRealClock();
// A clock whose local time starts at `localStart` (seconds since 1970, wall
// clock) at the moment of the call and then runs with the real clock; UTC and
// the bias follow the real zone's offset at that shifted moment.
std::unique_ptr<SystemClock> MakeShiftedClock(std::int64_t localStart);
// A clock that stays at `local` (seconds since 1970, wall clock), for the
// one-shot tools: what they print for --at is that moment's, however long a
// busy computer takes to start them. UTC and the bias are those of a shifted
// clock at that moment.
std::unique_ptr<SystemClock> MakeStoppedClock(std::int64_t local);
