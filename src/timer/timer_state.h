// The countdown timer: starting, stopping and the step of every clock paint
// that counts down, keeps the timer window up to date and runs the end
// action (wake the screen saver, play or open the timer's file, show
// "3分 過ぎました。").
//
// The running state is stored with the main settings (iTimer, spTimer,
// TimerEnd, TimerFlag in AppSettings), so that a countdown survives a restart;
// the file and its options are the TimerValues stored with the alarms. This
// record holds what lives only while the program runs.
#pragma once

#include "alarm/alarm_entry.h"
#include "alarm/timer_values.h"
#include "store/app_settings.h"

#include <cstdint>
#include <functional>

namespace timerstate {
// iTimer at most this is a running count of remaining seconds.
inline constexpr std::uint32_t LongestCount = 90000000;
inline constexpr std::uint32_t Idle = 0x70000001;
inline constexpr std::uint32_t Ended = 0x70000002;
inline constexpr std::uint32_t StopRequested = 0x70000003;
}  // namespace timerstate

struct TimerState {
    // The spTimer value the timer window last set itself up for; -1 makes it
    // set up afresh (every start clears it).
    std::int64_t windowInitialisedFor = -1;
    // The end message waiting for the main window (message kind 31000).
    PendingMessage message;
};

inline bool TimerRuns(const AppSettings& s) { return s.iTimer <= timerstate::LongestCount; }

// What the step asks of the windows and players.
class TimerHost {
public:
    virtual ~TimerHost() = default;
    virtual bool TimerWindowExists() const = 0;
    // Creates and shows the timer window, topmost by TimerFlag 0x1.
    virtual void OpenTimerWindow(bool topmost) = 0;
    // Tells the timer window to close and forgets it.
    virtual void CloseTimerWindow() = 0;
    // Asks the window to refresh: at once when `now`, else from the event loop.
    virtual void RefreshTimerWindow(bool now) = 0;
    // The end action's parts.
    virtual void WakeScreenSaver() = 0;
    virtual void PlayTimerFile() = 0;
    virtual void PostTimerMessage() = 0;
};

// Asks whether a running countdown may be replaced (seconds > 0) or stopped.
using ConfirmTimerFn = std::function<bool(std::int64_t seconds, std::int32_t unitFlag)>;

// The clock time (ClockSeconds) at the moment it is asked for.
using ClockNowFn = std::function<std::int64_t()>;

// Starts a countdown of `seconds` in unit `unitFlag` (0x10 seconds .. 0x80
// days). A running countdown is replaced only when `confirm` agrees. The end
// time is the clock time after the question, however long it stayed open.
// Returns false when nothing changed.
bool StartTimer(TimerState& state, AppSettings& s, const ClockNowFn& clockNow, std::int64_t seconds,
                std::int32_t unitFlag, const ConfirmTimerFn& confirm);
void RequestStop(AppSettings& s);

// The step of every paint: counts down, handles a stop request, and opens or
// refreshes the timer window when the clock second changed.
void TimerStep(TimerState& state, AppSettings& s, std::int64_t clockSeconds, bool secondChanged,
               TimerHost& host);
// The end action, when the countdown has just run out (iTimer 0). Returns
// true when it ran.
bool TimerEndAction(TimerState& state, AppSettings& s, const TimerValues& values, TimerHost& host);

// The question before a running countdown is replaced or stopped:
// "タイマーが既に起動しています。\n3分タイマーを起動しますか？" or "タイマーを停止しますか？".
QString ConfirmTimerText(std::int32_t unitFlag, std::int64_t seconds);

// The main window's message-timer command (a second start's request):
// `seconds` 0 stops. Asks first when a countdown runs. False when refused.
bool MessageTimerCommand(TimerState& state, AppSettings& s, const ClockNowFn& clockNow, std::int64_t seconds,
                         std::int32_t unitFlag, const ConfirmTimerFn& confirm);
