// The day calendar's per-second countdowns: the return to today some minutes
// after the shown day was changed, the spin arrows that hide again when the
// mouse has left them alone, and the check that brings a window faded by the
// approaching mouse back once the mouse has gone.
#pragma once

struct DayCalendarCountdowns {
    static constexpr int kReturnSeconds = 330;
    static constexpr int kSpinSeconds = 15;
    int returnCountdown = -1;   // -1: off
    int spinCountdown = 0;      // 0: the arrows are hidden

    // The shown day was changed by the user.
    void DayChanged() {
        returnCountdown = kReturnSeconds;
        spinCountdown = kSpinSeconds;
    }
    // The mouse moved over the window: the arrows show for a while.
    void MouseMoved() { spinCountdown = kSpinSeconds; }
    // One clock second for the arrows; true when they are to hide now.
    bool SpinSecond();
    // One second of the return timer; true when the window is to show today
    // now (the countdown then turns off). Counts only while `returnOn`.
    bool ReturnSecond(bool returnOn);
};

// The hidden counter of the mouse-approach fade: 0 while shown, 3 when the
// mouse has just come near. Once a second: a counter above 1 goes down; held
// Shift makes it 1 at once. At 1 the window stays faded while the option is
// on, the pointer is over the window and Shift is up; otherwise the counter
// becomes 0 and the result is true: fade back in now. (With the option turned
// off while faded, the window comes back rather than staying faded.)
bool DayCalendarLeaveSecond(int& hiddenCounter, bool optionOn, bool pointerInside, bool shiftHeld);
