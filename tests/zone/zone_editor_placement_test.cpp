// Where the place editor opens beside the world clock.
#include "zone/zone_editor_placement.h"

#include <gtest/gtest.h>

namespace {

TEST(ZoneEditorPlacement, BesideTheWorldClockAndInsideTheMonitor) {
    const QRect monitor(0, 0, 1920, 1080);
    const QRect work(0, 0, 1920, 1050);  // a panel along the bottom
    const QSize editor(560, 420);
    struct Case {
        QRect clock;
        QPoint want;
        const char* what;
    };
    // The gap to the clock is 8 pixels: below it 100 + 200 + 8 = 308, above it 700 - 420 - 8 =
    // 272. Right-aligned, x is 1700 + 210 - 5 - 560 = 1345. In the last case staying on screen
    // wins over leaving the clock uncovered, as y = 1050 - 10 - 420 = 620 lies above the clock's
    // lower edge at 700.
    const Case cases[] = {
        {{100, 100, 300, 200}, {105, 308}, "upper half: below, left-aligned 5 in"},
        {{100, 700, 300, 200}, {105, 272}, "lower half: above"},
        {{1700, 100, 210, 200}, {1345, 308}, "no room to the right: right-aligned 5 in"},
        {{1800, 0, 120, 150}, {1350, 158}, "flush with the screen's corner: 10 pixels from its edge"},
        {{0, 500, 300, 80}, {10, 72}, "at the left edge, in the lower half"},
        {{100, 450, 300, 60}, {105, 518}, "below the middle line of the upper half"},
        {{100, 300, 300, 400}, {105, 620}, "no room below: kept above the panel, 10 pixels to spare"},
    };
    for (const Case& c : cases) {
        const QPoint at = PlaceZoneEditor(c.clock, editor, monitor, work);
        EXPECT_EQ(at, c.want) << c.what << ": " << at.x() << "," << at.y();
        const QRect placed(at, editor);
        // Touching the margin counts as inside, which the cases placed at exactly 10 pixels rely
        // on.
        EXPECT_TRUE(work.adjusted(10, 10, -10, -10).contains(placed)) << c.what;
    }
    // The random gaps of the "vary the position" option widen both gaps.
    EXPECT_EQ(PlaceZoneEditor({100, 100, 300, 200}, editor, monitor, work, {13, 11}), QPoint(105, 311));
}

}  // namespace
