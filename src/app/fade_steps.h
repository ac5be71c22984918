// The mouse-approach fade of the main clock window: when the pointer comes
// onto the clock it fades from its normal opacity to the hidden one in 50 ms
// steps and lets clicks pass through; the main tick brings it back.
// With the defaults (normal 192, hidden 64) the fade-out applies 157, 122, 87
// and 64, the fade-in 99, 134, 169 and 192.
#pragma once

#include <QRect>

struct FadeState {
    enum Direction { None, Out, In };
    Direction running = None;
    int current = 255;   // the opacity last applied
    int start = 255, target = 255;
    int step = 0;
    // 0 shown; 2 when the mouse approached; counted down by the main tick.
    int hiddenCounter = 0;
};

// (start - target) * 50 / 180, toward zero; never 0 for different ends, so
// that a fade between close opacities still arrives.
int FadeStepSize(int from, int to);

void BeginFadeOut(FadeState& f, int normal, int hidden);
void BeginFadeIn(FadeState& f, int normal, int hidden);
// One 50 ms step of the running fade; the opacity to apply is f.current.
// Returns false when the fade has ended with this step (or none runs).
bool FadeTick(FadeState& f);

// Ends a fade or a hidden spell at once, back at the normal opacity (a raise
// from the tray or by a second start). True when there was one to end.
bool EndFade(FadeState& f, int normal);

// The rectangle that counts as "on the clock" for the approach: the window
// shrunk on every side by 3 frame widths, or by 2 when 8 frame widths exceed
// the window's smaller side.
QRect ApproachRect(const QRect& window, int frameWidth);

// The main tick's return rule. Lowers the counter; at 1 the clock stays
// hidden while `stayHidden` (pointer on the dial, Shift up, MouseHide on).
// True when the clock is to be shown again now (the counter becomes 0).
bool HiddenCounterTick(FadeState& f, bool stayHidden);
