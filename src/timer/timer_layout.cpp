/*
 * Places the timer window's text and bar, and steps the window's opacity through a small state
 * machine in which Approach starts the fade out, Tick moves it and LeaveCheck turns it back.
 */
#include "timer/timer_layout.h"

#include <algorithm>

TimerLayout LayoutTimerWindow(int w, int h) {
    const int raw = h - (3 * h) / 4;
    // With h 40 a quarter is 10, so p becomes 11 and the text gets 28 pixels.
    const int p = std::max(raw, 11);
    TimerLayout l;
    l.text = {0, 0, w, h - p - 1};
    l.bar = {5, h - p, w - 10, raw >= 15 ? p - 4 : p - 2};
    return l;
}

void TimerFade::Configure(int layerLevelTimer, bool translucent) {
    normal = translucent ? layerLevelTimer : 255;
    hidden = layerLevelTimer / 3;
    if (run == Run::None) current = target = (counter == 0 ? normal : hidden);
}

bool TimerFade::Approach(bool optionOn, bool shiftHeld) {
    if (!optionOn || shiftHeld || counter != 0) return false;
    current = normal;
    target = hidden;
    run = Run::Out;
    counter = 3;
    return true;
}

bool TimerFade::Tick() {
    if (run == Run::Out) {
        current -= Step();
        // From 255 to 85 the step is 47; the fourth tick would reach 67 and is set to 85.
        if (current < target) {
            current = target;
            run = Run::None;
            return false;
        }
        return true;
    }
    if (run == Run::In) {
        current += Step();
        if (current > target) {
            current = target;
            run = Run::None;
            return false;
        }
        return true;
    }
    return false;
}

bool TimerFade::LeaveCheck(bool optionOn, bool inside, bool shiftHeld) {
    // Stays at 1 while the pointer is inside, since 0 would mean shown.
    if (counter > 1) --counter;
    if (counter != 0 && shiftHeld) counter = 1;
    if (counter != 1 || !optionOn) return false;
    if (inside && !shiftHeld) return false;
    current = hidden;
    target = normal;
    run = Run::In;
    counter = 0;
    return true;
}
