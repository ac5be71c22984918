/*
 * Moves an opacity between a normal and a hidden value in equal steps held in a FadeState. A Begin
 * call sets the ends and step, FadeTick then advances current until it reaches target, and
 * HiddenCounterTick tells when a hidden clock may return.
 */
#include "app/fade_steps.h"

#include <algorithm>

int FadeStepSize(int from, int to) {
    const int step = (from - to) * 50 / 180;
    if (step == 0 && from != to) return from > to ? 1 : -1;
    return step;
}

void BeginFadeOut(FadeState& f, int normal, int hidden) {
    f.start = f.current = normal;
    f.target = hidden;
    f.step = FadeStepSize(normal, hidden);
    f.running = FadeState::Out;
    f.hiddenCounter = 2;
}

void BeginFadeIn(FadeState& f, int normal, int hidden) {
    f.target = normal;
    f.start = f.current = hidden;
    // Same argument order as the fade-out, so the step keeps its sign and FadeTick adds it here
    // instead of subtracting.
    f.step = FadeStepSize(normal, hidden);
    f.running = FadeState::In;
    f.hiddenCounter = 0;
}

bool EndFade(FadeState& f, int normal) {
    // After a finished fade-out running is None, and only the counter still marks the clock as
    // hidden.
    if (f.hiddenCounter == 0 && f.running == FadeState::None) return false;
    f = {};
    f.current = normal;
    return true;
}

bool FadeTick(FadeState& f) {
    switch (f.running) {
    case FadeState::Out:
        f.current -= f.step;
        // Landing exactly on the target still returns true; the next tick overshoots, clamps and
        // ends the fade.
        if (f.step == 0 || (f.step > 0 ? f.current < f.target : f.current > f.target)) {
            f.current = f.target;
            f.running = FadeState::None;
            return false;
        }
        return true;
    case FadeState::In:
        f.current += f.step;
        if (f.step == 0 || (f.step > 0 ? f.current > f.target : f.current < f.target)) {
            f.current = f.target;
            f.running = FadeState::None;
            return false;
        }
        return true;
    case FadeState::None:
        break;
    }
    return false;
}

QRect ApproachRect(const QRect& w, int frame) {
    const int inset = 8 * frame > std::min(w.width(), w.height()) ? 2 * frame : 3 * frame;
    return w.adjusted(inset, inset, -inset, -inset);
}

bool HiddenCounterTick(FadeState& f, bool stayHidden) {
    if (f.hiddenCounter > 1) --f.hiddenCounter;
    // A counter of 2 drops to 1 and is tested in the same call.
    if (f.hiddenCounter != 1) return false;
    if (stayHidden) return false;
    f.hiddenCounter = 0;
    return true;
}
