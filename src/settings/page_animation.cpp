/*
 * Picks the hide and show animation values for a page switch and turns a value into a unit step
 * plus a roll flag.
 */
#include "settings/page_animation.h"

namespace {
int Stepped(int newSlot, int previousSlot) { return newSlot > previousSlot ? 7 : 6; }
}  // namespace

int PageHideAnimation(int mode, int newSlot, int previousSlot, const PageRandom& random) {
    switch (mode) {
    case 0: return 7;
    case 1: return 0;
    case 2: return random ? random(8) : 0;
    default: return Stepped(newSlot, previousSlot);
    }
}

int PageShowAnimation(int mode, int newSlot, int previousSlot, const PageRandom& random) {
    switch (mode) {
    case 0: return 6;
    case 1: return 2;
    case 2: return random ? random(16) : 0;
    default: return Stepped(newSlot, previousSlot);
    }
}

PageDirection PageAnimationDirection(int a) {
    static constexpr int dx[8] = {1, -1, 1, -1, 1, -1, 0, 0};
    static constexpr int dy[8] = {-1, -1, 1, 1, 0, 0, 1, -1};
    // The second remainder keeps the index in 0..7 for negative values too: -1 gives 7, and 13
    // gives 5.
    const int d = ((a % 8) + 8) % 8;
    return {dx[d], dy[d], a >= 8};
}
