// The clock's event sounds FuncWav1..FuncWav5: start, exit, stand-by, resume
// and time adjustment. They share the time signal's sound player, so an event
// sound cuts a chime and the other way round. The exit and stand-by sounds
// are waited for, but never longer than a time limit.
#pragma once

#include "store/app_settings.h"

class SoundPlayer;

enum class ClockEvent : int { Start = 1, Exit = 2, Standby = 3, Resume = 4, TimeAdjust = 5 };

// How long the exit and stand-by sounds may hold the clock at most.
inline constexpr int kExitSoundLimitMs = 10000;
inline constexpr int kStandbySoundLimitMs = 5000;

class EventSounds {
public:
    EventSounds(const AppSettings& settings, SoundPlayer& sounds) : settings_(settings), sounds_(sounds) {}

    // FuncWav1, at the end of start-up.
    void Start() { Play(ClockEvent::Start, false); }
    // FuncWav2, when the main clock window closes; returns after the sound.
    void Exit() { Play(ClockEvent::Exit, true); }
    // FuncWav3, as the computer goes to sleep; returns after the sound.
    void Standby() { Play(ClockEvent::Standby, true); }
    // FuncWav5, on each change on the adjustment page and on its return to
    // the computer's time.
    void TimeAdjust() { Play(ClockEvent::TimeAdjust, false); }

    // FuncWav4, on the resume step of the paint. False asks the paint to try
    // again a little later: only for a sound that is set and could not be
    // started, and at most a few times in a row, so that a sound that cannot
    // be played never holds the alarm check back for long. No sound set is
    // not a failure.
    bool Resume();

    // Plays event `index` (1..5), waiting for its end when `wait` (with the
    // exit or stand-by limit). False when nothing was played: no sound set,
    // a missing file, or an index outside 1..5.
    bool Play(int index, bool wait);
    bool Play(ClockEvent e, bool wait) { return Play(int(e), wait); }

    // The file of event `index` (1..5); empty for other indexes.
    QString File(int index) const;

    // Failed resume sounds after which Resume() stops asking for another try.
    static constexpr int kResumeRetries = 2;

private:
    const AppSettings& settings_;
    SoundPlayer& sounds_;
    int resumeFailures_ = 0;
};
