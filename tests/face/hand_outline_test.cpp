// The seventeen hand outlines and where each hand points.
#include "face/face_geometry.h"
#include "face/hand_outline.h"

#include <gtest/gtest.h>
#include <cmath>
#include <vector>

using namespace face;

namespace {

// With the tip direction (10000, 0) an axis point (s, t) lands on pixel (s, t).
const TenthPoint kAlongX{10000, 0};

std::vector<std::pair<double, double>> Points(const HandShape& h) {
    std::vector<std::pair<double, double>> out;
    for (const PointF& p : h.points) out.emplace_back(p.x, p.y);
    return out;
}

using P = std::vector<std::pair<double, double>>;

}  // namespace

TEST(HandOutline, PolygonTable) {
    // A = 500, B = -100, W = 60: (A+B)/2 = 200, 2W/3 = 40, W/2 = 30, W/3 = 20, W/5 = 12.
    struct Case {
        int shape;
        P points;
    };
    const Case cases[] = {
        {1, {{500, 0}, {0, -60}, {-100, 0}, {0, 60}}},  // B + W <= 0: the widest point at the pivot
        {2, {{500, 0}, {200, -60}, {-100, 0}, {200, 60}}},
        {3, {{500, 0}, {-100, -60}, {-100, 60}}},
        {4, {{500, 60}, {500, -60}, {-100, -60}, {-100, 60}}},
        {5, {{440, 60}, {500, 0}, {440, -60}, {-40, -60}, {-100, 0}, {-40, 60}}},
        {6, {{440, 40}, {500, 0}, {440, -40}, {-40, -60}, {-100, 0}, {-40, 60}}},
        {7, {{440, 40}, {500, 0}, {440, -40}, {200, -60}, {-40, -40}, {-100, 0}, {-40, 40}, {200, 60}}},
        {9, {{440, 60}, {500, 0}, {440, -60}, {440, -30}, {-100, -30}, {-100, 30}, {440, 30}}},
        {10, {{440, 60}, {500, 0}, {440, -60}, {440, -20}, {-100, -20}, {-100, 20}, {440, 20}}},
        {11, {{500, 20}, {500, -20}, {60, -20}, {60, -60}, {-100, -60}, {-100, 60}, {60, 60}, {60, 20}}},
        {12, {{500, 12}, {500, -12}, {60, -12}, {60, -60}, {-100, -60}, {-100, 60}, {60, 60}, {60, 12}}},
    };
    for (const Case& c : cases) {
        const HandShape h = HandOutline(c.shape, 500, -100, 60, kAlongX);
        EXPECT_FALSE(h.isLine);
        EXPECT_EQ(Points(h), c.points) << "shape " << c.shape;
    }
    // Shape 1 with a back length that leaves B + W positive puts the widest point there.
    EXPECT_EQ(Points(HandOutline(1, 500, 20, 60, kAlongX)), (P{{500, 0}, {80, -60}, {20, 0}, {80, 60}}));
    // Shape 11 with W < B moves the step to B + 2W.
    EXPECT_EQ(Points(HandOutline(11, 500, 100, 60, kAlongX))[2], (std::pair<double, double>{220, -20}));
}

TEST(HandOutline, LineAndUnknownShapes) {
    const HandShape line = HandOutline(0, 500, -100, 60, kAlongX);
    EXPECT_TRUE(line.isLine);
    EXPECT_EQ(Points(line), (P{{500, 0}, {-100, 0}}));
    // Stored style 16 of the hour or minute hand is shape 17: nothing is drawn.
    EXPECT_TRUE(HandOutline(17, 500, -100, 60, kAlongX).empty());
    EXPECT_TRUE(HandOutline(-1, 500, -100, 60, kAlongX).empty());
}

TEST(HandOutline, OvalsAndDiscsAreEllipses) {
    // Shape 8: an oval of 20 points from the tip, through the sides at the middle.
    const HandShape oval = HandOutline(8, 500, -100, 60, kAlongX);
    ASSERT_EQ(oval.points.size(), 20u);
    EXPECT_NEAR(oval.points[0].x, 500, 1e-9);
    EXPECT_NEAR(oval.points[5].y, -60, 1e-9);
    EXPECT_NEAR(oval.points[10].x, -100, 1e-9);
    for (const PointF& p : oval.points) {
        const double e = std::pow((p.x - 200) / 300, 2) + std::pow(p.y / 60, 2);
        EXPECT_NEAR(e, 1.0, 0.003);  // sines and cosines in thousandths
    }
    // Shapes 13/14: a disc of radius W before the tip (20 points and the first
    // again), then the shaft of five points.
    const HandShape ball = HandOutline(13, 500, -100, 60, kAlongX);
    ASSERT_EQ(ball.points.size(), 26u);
    EXPECT_NEAR(ball.points[0].x, 500, 1e-9);
    EXPECT_NEAR(ball.points[10].x, 380, 1e-9);
    EXPECT_NEAR(ball.points[20].x, ball.points[0].x, 1e-9);
    EXPECT_NEAR(ball.points[21].x, 440, 1e-9);
    EXPECT_NEAR(ball.points[21].y, 20, 1e-9);
    EXPECT_NEAR(HandOutline(14, 500, -100, 60, kAlongX).points[21].y, 12, 1e-9);
    // Shapes 15/16: the disc sits on the pivot, the shaft runs to the tip.
    const HandShape pivot = HandOutline(15, 500, -100, 60, kAlongX);
    ASSERT_EQ(pivot.points.size(), 26u);
    EXPECT_NEAR(pivot.points[0].x, 60, 1e-9);
    EXPECT_NEAR(pivot.points[10].x, -60, 1e-9);
    EXPECT_NEAR(pivot.points[21].x, 500, 1e-9);
    EXPECT_NEAR(HandOutline(16, 500, -100, 60, kAlongX).points[21].y, 12, 1e-9);
}

TEST(HandOutline, TurnsWithTheTip) {
    // Tip straight up (12 o'clock): the hand's +t side lies to the right.
    const HandShape h = HandOutline(4, 1000, 0, 100, TenthPoint{0, -1170});
    ASSERT_EQ(h.points.size(), 4u);
    EXPECT_NEAR(h.points[0].x, 11.7, 1e-9);   // (A, W)
    EXPECT_NEAR(h.points[0].y, -117, 1e-9);   // front 1000 reaches the scale circle
    EXPECT_NEAR(h.points[1].x, -11.7, 1e-9);  // (A, -W)
}

TEST(HandPlacement, TipsAtTheClockTime) {
    const auto scale = BuildFaceMetrics(290, 260, AppSettings()).scale;
    const civil::SystemTime t = civil::FromSeconds(civil::ToSeconds(2026, 1, 5, 14, 7, 9));
    EXPECT_EQ(HandTip(Hand::Hour, t, false, scale), scale[10]);
    EXPECT_EQ(HandTip(Hand::Minute, t, false, scale), scale[7]);
    EXPECT_EQ(HandTip(Hand::Second, t, false, scale), scale[9]);
    EXPECT_EQ(HandTip(Hand::Second, t, true, scale), scale[9]);  // the second hand never interpolates

    // Hands moving every second: at 3:30:00 the hour hand is halfway from point 17 to 18.
    const civil::SystemTime half = civil::FromSeconds(civil::ToSeconds(2026, 1, 5, 3, 30, 0));
    const TenthPoint hour = HandTip(Hand::Hour, half, true, scale);
    EXPECT_EQ(hour.x, scale[17].x + RoundHalfAway((scale[18].x - scale[17].x) * 0.5));
    EXPECT_EQ(hour.y, scale[17].y + RoundHalfAway((scale[18].y - scale[17].y) * 0.5));
    // The minute hand at 59:30 goes halfway toward point 0 (wrapping).
    const civil::SystemTime late = civil::FromSeconds(civil::ToSeconds(2026, 1, 5, 3, 59, 30));
    const TenthPoint minute = HandTip(Hand::Minute, late, true, scale);
    EXPECT_EQ(minute.x, scale[59].x + RoundHalfAway((scale[0].x - scale[59].x) * 0.5));
}

TEST(HandPlacement, LengthsFromTheSettings) {
    AppSettings s;
    HandSpec hour = HandSpecFor(Hand::Hour, s);
    EXPECT_EQ(hour.shape, 8);
    EXPECT_EQ(hour.front, 560);
    EXPECT_EQ(hour.back, -120);
    EXPECT_EQ(hour.width, 100);
    const HandSpec second = HandSpecFor(Hand::Second, s);
    EXPECT_EQ(second.shape, 8);  // the second hand's style is its shape number
    EXPECT_EQ(second.width, 48);
    // HardHourLongF 50 puts the tip on the scale circle; 61 reaches 22 % beyond it.
    const TenthPoint tip{0, -1170};
    s.HardHourLongF = 50;
    hour = HandSpecFor(Hand::Hour, s);
    EXPECT_NEAR(HandOutline(1, hour.front, hour.back, hour.width, tip).points[0].y, -117, 1e-9);
    s.HardHourLongF = 61;
    hour = HandSpecFor(Hand::Hour, s);
    EXPECT_NEAR(HandOutline(1, hour.front, hour.back, hour.width, tip).points[0].y, -117 * 1.22, 1e-9);
}
