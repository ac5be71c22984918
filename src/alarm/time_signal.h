// The hourly time signal: five chime patterns built from sound A and sound B,
// optionally one B at the half hour. SignalStep, run at every paint, loads the
// two chime counters at the signal's seconds; ChimePlay, run once per clock
// second, plays what the counters hold and steps them down. The counters run
// on below zero to -3 after the last sound, and the alarm check waits while
// either is -2 or more, so an alarm never rings into a chime.
#pragma once

#include "alarm/signal_settings.h"
#include "platform/civil_time.h"

#include <cstdint>

class SoundPlayer;

// Sounds still to play, one per second; start at 0, stop at -3.
struct ChimeCounters {
    std::int16_t ChimeA = 0;
    std::int16_t ChimeB = 0;
};

// The lowest value of the counters.
inline constexpr std::int16_t kChimeRest = -3;

// Loads the counters for the signal second hour:minute:second of the clock.
// It acts only when the signal is on and `second` differs from
// `previousSecond` (the second of the previous paint). Whatever happened,
// the adjusting state of the clock's adjustment page then holds the chimes
// silent: 2 (an arrow was just used) turns into 1, and any non-zero state sets
// both counters to 0.
void SignalStep(ChimeCounters& counters, const SignalSettings& signal, int hour, int minute, int second,
                int previousSecond, std::int16_t& adjusting);

// Plays sound A when ChimeA > 0 (pattern 2 skips the even counts, its gaps)
// and sound B when ChimeB > 0, then steps each counter that is -2 or more
// down by one.
void ChimePlay(ChimeCounters& counters, const SignalSettings& signal, SoundPlayer& sounds);

// True when no chime is sounding or about to: both counters below -2. The
// alarm check runs only then.
inline bool ChimesQuiet(const ChimeCounters& c) { return c.ChimeA < -2 && c.ChimeB < -2; }

// The time signal as the main clock window's paint uses it: the three hooks
// of the paint (signal step, chime play, chime gate) on one object that keeps
// the counters and the previous paint's second.
class TimeSignal {
public:
    TimeSignal(const SignalSettings& signal, SoundPlayer& sounds) : signal_(signal), sounds_(sounds) {}

    // The signal step of every paint, with ClockTime and the adjusting state.
    void Step(const civil::SystemTime& clockTime, std::int16_t& adjusting);
    // The chime sounds of a paint in which the clock's second changed.
    void Play() { ChimePlay(counters, signal_, sounds_); }
    // The gate of the alarm check.
    bool Quiet() const { return ChimesQuiet(counters); }

    ChimeCounters counters;

private:
    const SignalSettings& signal_;
    SoundPlayer& sounds_;
    int previousSecond_ = -1;
};
