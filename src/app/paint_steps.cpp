/*
 * Frames the drawing of the face: BeginPaint derives the clock time and compares it with the
 * previous paint, and FinishPaint passes the changes on and runs the timer, signal and alarm
 * steps. Both share the Model, and PreviousSeconds links one paint to the next. Empty callbacks
 * are skipped.
 */
#include "app/paint_steps.h"

namespace {
void Call(const std::function<void()>& f) {
    if (f) f();
}
}  // namespace

PaintChanges BeginPaint(Model& m, std::int64_t localSeconds) {
    ComputeClockTime(m.clock, m.settings, localSeconds);
    const std::int64_t now = m.clock.ClockSeconds, before = m.clock.PreviousSeconds;
    PaintChanges c;
    c.minute = now / 60 != before / 60;
    c.day = now / 86400 != before / 86400;
    c.second = now != before;
    return c;
}

void FinishPaint(Model& m, const PaintChanges& c, const TickHooks& h, const PaintOutputs& o) {
    RunState& run = m.run;
    ClockBase& clock = m.clock;

    if (c.minute) {
        run.AlarmCheckRequest = 1;
        Call(o.minuteChanged);
    }

    if (run.OpenCountdown > 0) {
        if (run.OpenCountdown == 2) Call(o.reopenCalendars);
        if (run.OpenCountdown == 1) Call(o.reopenWorldClock);
        --run.OpenCountdown;
    }

    if (c.day) Call(o.dayChanged);
    if (c.second) {
        ++run.clockRunSeconds;
        Call(o.secondChanged);
    }

    if (h.timerStep) h.timerStep(c.second);

    if (!run.alarmsPaused) {
        if (h.signalStep) h.signalStep(clock.ClockTime, clock.adjusting);
        // Lowered only after signalStep has seen the 2; the remaining 1 still holds the alarm
        // check back.
        if (clock.adjusting == 2) clock.adjusting = 1;
        Call(h.timerEndAction);
        if (c.second) Call(h.chimePlay);

        if (run.resumeCountdown > 0) {
            --run.resumeCountdown;
            if (run.resumeCountdown == 1) {
                run.AlarmCheckRequest = 2;
                Call(h.findNextAlarm);
                // A sound that cannot start yet (the sound server may still be
                // waking up) is tried again two paints later.
                if (h.playResumeSound && !h.playResumeSound()) run.resumeCountdown = 3;
            }
        }

        const bool quiet = !h.chimesQuiet || h.chimesQuiet();
        const bool loading = h.settingsFileLoading && h.settingsFileLoading();
        // A closed gate leaves AlarmCheckRequest pending for a later paint. When resumeCountdown
        // drops from 2 to 1 the request becomes 2, but the check waits for the next paint, where
        // the countdown reaches 0.
        if (quiet && clock.adjusting == 0 && !loading && run.AlarmCheckRequest != 0 &&
            run.resumeCountdown <= 0) {
            const bool changed = h.checkAlarms && h.checkAlarms();
            Call(h.findNextAlarm);
            Call(o.alarmsChecked);
            if (changed || run.AlarmCheckRequest == 2) Call(o.alarmsRecalculated);
            run.AlarmCheckRequest = 0;
        }
    }

    // Without this the next paint would report the same changes again.
    clock.PreviousSeconds = clock.ClockSeconds;
    clock.previousSecond = clock.ClockTime.wSecond;
}
