// How the settings dialog's pages slide or roll out and in when the user
// switches pages (SettingWindowAnimate 0-3), as an animation value a: a mod 8
// is the direction, a of 8 or more rolls instead of sliding.
#pragma once

#include <functional>

// Draws a number 0..n-1 (mode 2's random direction).
using PageRandom = std::function<int(int n)>;

int PageHideAnimation(int mode, int newSlot, int previousSlot, const PageRandom& random);
int PageShowAnimation(int mode, int newSlot, int previousSlot, const PageRandom& random);

// The direction of value a as a unit step: dx -1 left, +1 right; dy -1 up,
// +1 down (the way the page moves).
struct PageDirection {
    int dx = 0, dy = 0;
    bool roll = false;
};
PageDirection PageAnimationDirection(int a);
