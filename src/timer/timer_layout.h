// Geometry and opacity rules of the timer window: where the time text and the
// progress bar lie in a client area of a given size, and the mouse-approach
// fade of the window (shown, fading out, hidden, fading back in).
#pragma once

#include <cstdint>

struct TimerRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const TimerRect&) const = default;
};

struct TimerLayout {
    TimerRect text;
    TimerRect bar;
};

// The time text fills the upper three quarters; the bar lies below it with a
// margin of 5 pixels left and right.
TimerLayout LayoutTimerWindow(int clientWidth, int clientHeight);

// Mouse-approach fade of the timer window. Apply() after every change gives
// the opacity to set; the window calls the entry points from its events.
struct TimerFade {
    int normal = 255;   // opacity while shown
    int hidden = 64;    // opacity while the mouse is near
    int current = 255;
    int target = 255;
    int counter = 0;    // 0 shown; 3 just hidden, counted down by the refresh
    enum class Run { None, Out, In } run = Run::None;

    // The opacities from LayerWindowLevelTimer and whether the window is translucent.
    void Configure(int layerLevelTimer, bool translucent);
    // At least 1, so that a fade between equal opacities still ends.
    int Step() const { return (normal - hidden) * 50 / 180 > 0 ? (normal - hidden) * 50 / 180 : 1; }

    // The mouse moved inside the shrunk window rectangle: start fading out.
    // Only when the option is on, Shift is up and the window is shown.
    bool Approach(bool optionOn, bool shiftHeld);
    // One step of a running fade (a 50 ms timer); false when the fade ended.
    bool Tick();
    // The leave check after each refresh; `inside` is the pointer in the
    // window rectangle. True when the fade back in starts now.
    bool LeaveCheck(bool optionOn, bool inside, bool shiftHeld);
};
