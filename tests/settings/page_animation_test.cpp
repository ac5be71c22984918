// Which way the settings pages slide or roll on a page switch.
#include "settings/page_animation.h"

#include <gtest/gtest.h>

namespace {

TEST(PageAnimation, ModesChooseTheHideAndShowValues) {
    // In place of a random number this returns the largest one allowed, so mode 2 gives 7 for
    // hiding (below 8) and 15 for showing (below 16). The other modes do not depend on it; mode 3
    // compares the two slots.
    const PageRandom fixed = [](int n) { return n - 1; };
    struct Case {
        int mode, newSlot, previousSlot, hide, show;
    } cases[] = {
        {0, 3, 0, 7, 6}, {1, 3, 0, 0, 2},
        {2, 3, 0, 7, 15},                  // random below 8 and below 16
        {3, 11, 0, 7, 7}, {3, 0, 11, 6, 6},  // forward: up; back: down
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PageHideAnimation(c.mode, c.newSlot, c.previousSlot, fixed), c.hide) << c.mode;
        EXPECT_EQ(PageShowAnimation(c.mode, c.newSlot, c.previousSlot, fixed), c.show) << c.mode;
    }
}

TEST(PageAnimation, Directions) {
    // A negative dy means up and a negative dx means left. Values 14 and 15 move like 6 and 7 but
    // roll instead of sliding.
    struct Case {
        int a, dx, dy;
        bool roll;
    } cases[] = {{0, 1, -1, false}, {1, -1, -1, false}, {2, 1, 1, false}, {3, -1, 1, false}, {4, 1, 0, false},
                 {5, -1, 0, false}, {6, 0, 1, false},   {7, 0, -1, false}, {14, 0, 1, true}, {15, 0, -1, true}};
    for (const Case& c : cases) {
        const PageDirection d = PageAnimationDirection(c.a);
        EXPECT_EQ(d.dx, c.dx) << c.a;
        EXPECT_EQ(d.dy, c.dy) << c.a;
        EXPECT_EQ(d.roll, c.roll) << c.a;
    }
}

}  // namespace
