// The display page's ring for several control sizes (the default font, a
// large one, a wide middle block, a small font): the controls keep their gap,
// fill the box exactly and lie around it as the marks do on the dial.
#include "settings/ring_placement.h"

#include <gtest/gtest.h>
#include <cmath>
#include <vector>

using namespace settings;

namespace {

struct RingCase {
    const char* name;
    QSize hour, dot, centre;
    int gap;
};

const RingCase kCases[] = {
    {"default font", {52, 22}, {14, 15}, {41, 78}, 6},
    {"large font", {104, 44}, {28, 30}, {82, 156}, 12},
    {"wide middle", {52, 22}, {14, 15}, {120, 60}, 6},
    {"small font, small gap", {40, 18}, {12, 12}, {33, 60}, 2},
};

// Pixels between two rectangles along the axis on which they lie apart
// (negative when they overlap).
int Distance(const QRect& a, const QRect& b) {
    const int dx = std::max(b.left() - a.right() - 1, a.left() - b.right() - 1);
    const int dy = std::max(b.top() - a.bottom() - 1, a.top() - b.bottom() - 1);
    return std::max(dx, dy);
}

// Clockwise from the top, around the middle of the box.
double Angle(const QRect& r, QSize box) {
    const QPointF c = QRectF(r).center() - QPointF(box.width() / 2.0, box.height() / 2.0);
    const double a = std::atan2(c.x(), -c.y());
    return a < -0.1 ? a + 2 * M_PI : a;  // 12 o'clock a hair left of the middle stays first
}

}  // namespace

TEST(RingPlacement, ControlsKeepTheGapAndFillTheBox) {
    for (const RingCase& c : kCases) {
        const RingPlacement ring = PlaceRing(c.hour, c.dot, c.centre, c.gap);
        std::vector<QRect> all(ring.hours.begin(), ring.hours.end());
        all.insert(all.end(), ring.dots.begin(), ring.dots.end());
        all.push_back(ring.centre);
        QRect bounds;
        for (std::size_t i = 0; i < all.size(); ++i) {
            bounds |= all[i];
            for (std::size_t j = i + 1; j < all.size(); ++j)
                EXPECT_GE(Distance(all[i], all[j]), c.gap) << c.name << ": " << i << " and " << j;
        }
        EXPECT_EQ(bounds, QRect(QPoint(0, 0), ring.size)) << c.name;
        for (int p = 0; p < 12; ++p) {
            EXPECT_EQ(ring.hours[p].size(), c.hour) << c.name;
            EXPECT_EQ(ring.dots[p].size(), c.dot) << c.name;
        }
        EXPECT_EQ(ring.centre.size(), c.centre) << c.name;
    }
}

TEST(RingPlacement, ControlsLieAsTheMarksOnTheDial) {
    for (const RingCase& c : kCases) {
        const RingPlacement ring = PlaceRing(c.hour, c.dot, c.centre, c.gap);
        const QSize box = ring.size;
        // 12 at the top, 3 at the right, 6 at the bottom, 9 at the left; the block in the middle.
        EXPECT_EQ(ring.hours[0].top(), 0) << c.name;
        EXPECT_EQ(ring.hours[3].right(), box.width() - 1) << c.name;
        EXPECT_EQ(ring.hours[6].bottom(), box.height() - 1) << c.name;
        EXPECT_EQ(ring.hours[9].left(), 0) << c.name;
        EXPECT_LE(std::abs(ring.centre.center().x() - box.width() / 2), 1) << c.name;
        EXPECT_LE(std::abs(ring.centre.center().y() - box.height() / 2), 1) << c.name;
        // Clockwise: each sector's dot box between its hour and the next. The
        // two ellipses differ in shape, so a dot may come to lie in line with
        // a list seen from the middle, but never past it.
        constexpr double kInLine = 0.02;
        for (int p = 0; p < 12; ++p) {
            const double hour = Angle(ring.hours[p], box), dot = Angle(ring.dots[p], box);
            const double next = p == 11 ? 2 * M_PI : Angle(ring.hours[p + 1], box);
            EXPECT_LT(hour, next) << c.name << ": hour " << p;
            EXPECT_GT(dot, hour - kInLine) << c.name << ": sector " << p;
            EXPECT_LT(dot, next + kInLine) << c.name << ": sector " << p;
        }
        // Each dot box lies nearer the middle than the lists on either side of it.
        const QPointF middle(box.width() / 2.0, box.height() / 2.0);
        const auto reach = [&](const QRect& r) {
            const QPointF d = QRectF(r).center() - middle;
            return std::hypot(d.x(), d.y());
        };
        for (int p = 0; p < 12; ++p)
            EXPECT_LT(reach(ring.dots[p]), std::min(reach(ring.hours[p]), reach(ring.hours[(p + 1) % 12])))
                << c.name << ": sector " << p;
    }
}
