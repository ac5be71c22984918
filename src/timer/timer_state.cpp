/*
 * Keeps the countdown as a small state machine inside the settings: iTimer is either the remaining
 * seconds or one of the special values above LongestCount. StartTimer and MessageTimerCommand
 * write the length, unit and end time, and TimerStep then derives the remaining seconds from that
 * end time at each call. A stop is only a request until the next TimerStep closes the window.
 * TimerEndAction reacts to a count of 0 and replaces it with Ended, so it runs once per countdown.
 */
#include "timer/timer_state.h"

#include "timer/timer_text.h"

#include <algorithm>

using namespace timerstate;

namespace {

void SetEnd(AppSettings& s, std::int64_t end) { AppSettings::Split(end, s.TimerEnd, s.TimerEnd2); }

// Replaces bits 4-7 and keeps the option bits below them: 0x25 with unit 0x40 becomes 0x45.
std::int32_t WithUnit(std::int32_t flag, std::int32_t unitFlag) {
    return (flag & 0xFF0F) | (unitFlag & timerflag::UnitMask);
}

}  // namespace

bool StartTimer(TimerState& state, AppSettings& s, const ClockNowFn& clockNow, std::int64_t seconds,
                std::int32_t unitFlag, const ConfirmTimerFn& confirm) {
    if (seconds < 0 || seconds > LongestCount) return false;
    // With no confirm callback, a running countdown is kept and the start is refused.
    if (TimerRuns(s) && !(confirm && confirm(seconds, unitFlag))) return false;
    s.TimerFlag = WithUnit(s.TimerFlag, unitFlag);
    s.spTimer = static_cast<std::int32_t>(seconds);
    s.iTimer = static_cast<std::uint32_t>(seconds);
    SetEnd(s, clockNow() + seconds);
    state.windowInitialisedFor = -1;
    return true;
}

void RequestStop(AppSettings& s) { s.iTimer = StopRequested; }

void TimerStep(TimerState& state, AppSettings& s, std::int64_t clockSeconds, bool secondChanged,
               TimerHost& host) {
    (void)state;
    // A stored count above the running range that is none of the known
    // states is taken as idle.
    if (s.iTimer > LongestCount && s.iTimer != Idle && s.iTimer != Ended && s.iTimer != StopRequested)
        s.iTimer = Idle;

    if (TimerRuns(s)) {
        // A running count without an end time gets one from the stored remainder, so the
        // subtraction below has a valid base.
        if (s.TimerEndSeconds() == 0) SetEnd(s, clockSeconds + s.iTimer);
        // Working from the end time means skipped steps lose nothing: end 1000 at clock 940 leaves
        // 60, at clock 1005 it leaves 0.
        const std::int64_t remaining = s.TimerEndSeconds() - clockSeconds;
        // A clock set far back could make the remaining time look like one of
        // the special states; it stays a running count instead.
        s.iTimer = remaining > 0 ? static_cast<std::uint32_t>(std::min<std::int64_t>(remaining, LongestCount)) : 0;
    }
    if (s.iTimer == StopRequested) {
        // Going idle first also keeps the block below from reopening the window in this same step.
        s.iTimer = Idle;
        if (host.TimerWindowExists()) host.CloseTimerWindow();
    }
    if ((TimerRuns(s) || s.iTimer == Ended) && secondChanged) {
        if (!host.TimerWindowExists())
            host.OpenTimerWindow(s.TimerFlag & timerflag::Topmost);
        else
            host.RefreshTimerWindow(s.iTimer == 0);
    }
}

bool TimerEndAction(TimerState& state, AppSettings& s, const TimerValues& values, TimerHost& host) {
    if (s.iTimer != 0) return false;
    s.iTimer = Ended;
    host.WakeScreenSaver();
    host.PlayTimerFile();
    if (values.TimerMBox != 1) {
        PendingMessage m;
        m.kind = 31000;
        m.style = 0x40000;  // topmost, centred
        m.title = TimerEndTitle();
        // spTimer still holds the full length here, whereas iTimer has run down.
        m.text = TimerEndText(s.TimerFlag, s.spTimer);
        state.message = m;
        host.PostTimerMessage();
    }
    return true;
}

QString ConfirmTimerText(std::int32_t unitFlag, std::int64_t seconds) {
    if (seconds != 0)
        return QStringLiteral("タイマーが既に起動しています。\n") + FormatTimerLength(unitFlag, seconds) +
               QStringLiteral("タイマーを起動しますか？");
    return QStringLiteral("タイマーを停止しますか？");
}

bool MessageTimerCommand(TimerState& state, AppSettings& s, const ClockNowFn& clockNow, std::int64_t seconds,
                         std::int32_t unitFlag, const ConfirmTimerFn& confirm) {
    if (seconds < 0 || seconds > LongestCount) return false;
    if (TimerRuns(s) && !(confirm && confirm(seconds, unitFlag))) return false;
    s.spTimer = static_cast<std::int32_t>(seconds);
    s.TimerFlag = WithUnit(s.TimerFlag, unitFlag);
    // Drops an end message still waiting from the previous countdown.
    state.message = PendingMessage{};
    state.windowInitialisedFor = -1;
    if (seconds > 0) {
        s.iTimer = static_cast<std::uint32_t>(seconds);
        SetEnd(s, clockNow() + seconds);
    } else {
        s.iTimer = StopRequested;
    }
    return true;
}
