// The fixed order of the work of one paint of the main clock window around
// the drawing of the face: the clock time first, then, after the face is
// drawn, the change notifications to the other windows (minute, reopening of
// the remembered windows, day, second), the countdown step, the time signal,
// the resume step and the alarm-check gate, and the bookkeeping at the end.
#pragma once

#include "app/model.h"
#include "app/tick_hooks.h"

#include <functional>

// What one paint found changed since the previous one.
struct PaintChanges {
    bool minute = false;
    bool day = false;
    bool second = false;
};

// Where the paint's notifications go. The main clock window fills these with
// posts to whichever windows exist; tests record them.
struct PaintOutputs {
    std::function<void()> minuteChanged;      // 155 to the alarm dialog, adjustment page, world clock
    std::function<void()> reopenCalendars;    // calendar and day calendar, as at the last exit
    std::function<void()> reopenWorldClock;
    std::function<void()> dayChanged;         // 651 calendar, 5104 day calendar, with a full repaint
    std::function<void()> secondChanged;      // 2101 calendars, 15 colour-art page, 31 about page
    std::function<void()> alarmsChecked;      // tooltip and the calendar's alarm marks
    std::function<void()> alarmsRecalculated; // 752 to the calendar window
};

// Step 2: the clock time; returns what changed since the previous paint.
PaintChanges BeginPaint(Model& model, std::int64_t localSeconds);
// Steps 5 to 12, after the face has been drawn.
void FinishPaint(Model& model, const PaintChanges& changes, const TickHooks& hooks,
                 const PaintOutputs& outputs);
