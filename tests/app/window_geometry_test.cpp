// Keeping the clock on its monitor, and moving and resizing it with the mouse.
#include "app/keep_on_monitor.h"
#include "app/window_drag.h"

#include <gtest/gtest.h>

namespace {

TEST(KeepOnMonitor, CentreStaysOnTheMonitor) {
    const QRect monitor(0, 0, 1920, 1080);
    struct Case {
        QRect window;
        QPoint expected;
    } cases[] = {
        {{180, 70, 290, 260}, {180, 70}},        // inside: unchanged
        {{-100, 70, 290, 260}, {-100, 70}},      // half off the left, centre still on: unchanged
        {{-200, 70, 290, 260}, {5, 70}},         // centre off the left: fully inside, 5 from the edge
        {{1800, 70, 290, 260}, {1625, 70}},      // centre off the right
        {{180, -200, 290, 260}, {180, 3}},       // centre above the top
        {{180, 1000, 290, 260}, {180, 817}},     // centre below the bottom
        {{30000, -30000, 290, 260}, {1625, 3}},  // far off every monitor
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.window.x() << "," << c.window.y());
        EXPECT_EQ(KeepOnMonitor(c.window, monitor), c.expected);
    }
    // A second monitor to the right keeps its own origin.
    EXPECT_EQ(KeepOnMonitor({1700, 0, 290, 260}, QRect(1920, 0, 1280, 1024)), QPoint(1925, 0));
}

TEST(WindowDrag, EdgesAndInnerArea) {
    const QSize s(290, 260);
    EXPECT_EQ(BeginDrag({2, 100}, s).mode, DragMode::Left);
    EXPECT_EQ(BeginDrag({2, 100}, s).offset, 2);
    EXPECT_EQ(BeginDrag({287, 100}, s).mode, DragMode::Right);
    EXPECT_EQ(BeginDrag({287, 100}, s).offset, 3);
    EXPECT_EQ(BeginDrag({100, 1}, s).mode, DragMode::Top);
    EXPECT_EQ(BeginDrag({2, 258}, s).mode, DragMode::Bottom);  // a corner takes the later edge
    const DragState inner = BeginDrag({5, 5}, s);
    EXPECT_EQ(inner.mode, DragMode::Pressed);
    EXPECT_EQ(inner.grab, QPoint(5, 5));
}

TEST(WindowDrag, LeftEdgeStopsAtTheSmallestWidthWithItsLeftEdgeKept) {
    const QRect w(100, 100, 290, 260);
    DragState d = BeginDrag({2, 50}, w.size());
    // Pointer moved right by 100: the left edge follows.
    EXPECT_EQ(EdgeDragRect(d, w, {202, 150}, {102, 50}), QRect(200, 100, 190, 260));
    // Far enough right that the width would be 60: width 80, left edge where it was.
    EXPECT_EQ(EdgeDragRect(d, w, {332, 150}, {232, 50}), QRect(100, 100, 80, 260));
    // Bottom edge: at least 30 high.
    d = BeginDrag({50, 258}, w.size());
    EXPECT_EQ(EdgeDragRect(d, w, {150, 110}, {50, 10}), QRect(100, 100, 290, 30));
    EXPECT_EQ(EdgeDragRect(d, w, {150, 400}, {50, 300}), QRect(100, 100, 290, 302));
    // Past the largest size, 2000 x 2000: a left or top edge keeps the opposite edge.
    d = BeginDrag({50, 258}, w.size());
    EXPECT_EQ(EdgeDragRect(d, w, {150, 2500}, {50, 2400}), QRect(100, 100, 290, 2000));
    d = BeginDrag({2, 50}, w.size());
    EXPECT_EQ(EdgeDragRect(d, w, {-2500, 150}, {-2600, 50}), QRect(390 - 2000, 100, 2000, 260));
    d = BeginDrag({50, 2}, w.size());
    EXPECT_EQ(EdgeDragRect(d, w, {150, -2500}, {50, -2600}), QRect(100, 360 - 2000, 290, 2000));
    d = BeginDrag({288, 50}, w.size());
    EXPECT_EQ(EdgeDragRect(d, w, {2500, 150}, {2400, 50}).size(), QSize(2000, 260));
}

TEST(WindowDrag, MoveStartsAfterTheOnePixelThreshold) {
    const QPoint pos(100, 100);
    DragState d = BeginDrag({50, 50}, {290, 260});
    EXPECT_EQ(MoveDrag(d, pos, {151, 151}), pos);  // 1 pixel: still a press
    EXPECT_EQ(d.mode, DragMode::Pressed);
    EXPECT_EQ(MoveDrag(d, pos, {152, 150}), QPoint(102, 100));
    EXPECT_EQ(d.mode, DragMode::Moving);
    // Once moving, every pixel counts.
    EXPECT_EQ(MoveDrag(d, {102, 100}, {153, 150}), QPoint(103, 100));
}

}  // namespace

TEST(PlaceBeside, RightElseLeftElseBelowInsideTheWorkArea) {
    const QRect area(0, 30, 1280, 770);  // below a 30-pixel panel
    const QSize size(300, 200);
    struct Case {
        const char* what;
        QRect last, clock;
        QPoint expected;
    } cases[] = {
        {"right of the clock", {}, {100, 100, 290, 260}, {398, 100}},
        {"left of a clock at the right edge", {}, {980, 100, 290, 260}, {672, 100}},
        {"below a clock as wide as the area", {}, {0, 30, 1280, 260}, {0, 298}},
        {"beside the last one", {398, 100, 300, 200}, {100, 100, 290, 260}, {706, 100}},
        {"no room beside the last: beside the clock", {900, 620, 380, 180}, {100, 100, 290, 260}, {398, 100}},
        {"no room anywhere: pulled into the area", {}, {0, 30, 1280, 770}, {980, 30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QPoint at = PlaceBeside(c.last, c.clock, size, area);
        EXPECT_EQ(at, c.expected);
        EXPECT_TRUE(area.contains(QRect(at, size)));
    }
}
