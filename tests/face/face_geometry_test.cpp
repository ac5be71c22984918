// The sizes of the face that follow from the window size, and the 60-point
// scale circle in tenths of a pixel.
#include "face/face_geometry.h"

#include <gtest/gtest.h>

using namespace face;

TEST(FaceGeometry, ScaleCircleOfTheDefaultWindow) {
    const FaceMetrics m = BuildFaceMetrics(290, 260, AppSettings());
    // R10 = 4.5 x the smaller side: 1170 tenths, a scale radius of 117 pixels.
    EXPECT_EQ(m.scaleRadius10, 1170);
    EXPECT_EQ(m.scale[0], (TenthPoint{0, -1170}));
    EXPECT_EQ(m.scale[15], (TenthPoint{1170, 0}));
    EXPECT_EQ(m.scale[30], (TenthPoint{0, 1170}));
    EXPECT_EQ(m.scale[45], (TenthPoint{-1170, 0}));
    // Minute 10: (1170 sin 60, -1170 cos 60) = (1013.25, -585).
    EXPECT_EQ(m.scale[10], (TenthPoint{1013, -585}));
    // Minute 50 mirrors it, rounded away from zero as well.
    EXPECT_EQ(m.scale[50], (TenthPoint{-1013, -585}));
}

TEST(FaceGeometry, RoundsHalfAwayFromZero) {
    EXPECT_EQ(RoundHalfAway(2.5), 3);
    EXPECT_EQ(RoundHalfAway(-2.5), -3);
    EXPECT_EQ(RoundHalfAway(-2.4), -2);
    // Radius 10 at minute 5: 10 sin 30 = 5 exactly, -10 cos 30 = -8.66.
    const auto p = BuildScaleCircle(10);
    EXPECT_EQ(p[5], (TenthPoint{5, -9}));
}

TEST(FaceGeometry, SizesFollowTheWindow) {
    struct Case {
        int w, h;
        int sizeClass, strokeUnit, markSize;
    };
    // u = min / 25 + 1; K = 100 x (min x 10 / 60 + 1) / 100; the size class
    // follows the raw size, the other two the drawing size (at least 50 x 30).
    const Case cases[] = {
        {290, 260, 0, 11, 44}, {130, 130, 0, 6, 22}, {129, 400, 1, 6, 22},
        {400, 129, 1, 6, 22},  {29, 100, 2, 3, 9},  {100, 14, 2, 2, 6},
    };
    for (const Case& c : cases) {
        const FaceMetrics m = BuildFaceMetrics(c.w, c.h, AppSettings());
        EXPECT_EQ(m.sizeClass, c.sizeClass) << c.w << "x" << c.h;
        EXPECT_EQ(m.strokeUnit, c.strokeUnit) << c.w << "x" << c.h;
        EXPECT_EQ(FiveMinuteMarkSize(100, m.width, m.height), c.markSize) << c.w << "x" << c.h;
    }
    EXPECT_EQ(FiveMinuteMarkSize(200, 290, 260), 88);
}

TEST(FaceGeometry, OversizedWindowsAreDrawnAtTheLargestSize) {
    // A damaged stored size must not ask for a buffer of gigabytes.
    const FaceMetrics m = BuildFaceMetrics(65535, 60000, AppSettings());
    EXPECT_EQ(m.width, 2000);
    EXPECT_EQ(m.height, 2000);
    EXPECT_EQ(m.scaleRadius10, 9000);
    const FaceMetrics negative = BuildFaceMetrics(-5, 100, AppSettings());
    EXPECT_EQ(negative.width, 50);
    EXPECT_EQ(negative.sizeClass, 2);
}

TEST(FaceGeometry, DigitalFontHeightAndBoxUnit) {
    AppSettings s;  // Japanese words, FontSize 16
    FaceMetrics m = BuildFaceMetrics(290, 260, s);
    EXPECT_EQ(m.digitalFontHeight, 54);  // 245 x 0.13 x 1.7
    EXPECT_EQ(m.boxUnit, 22);            // 170 x 0.13
    s.JisFont = 0;
    m = BuildFaceMetrics(290, 260, s);
    EXPECT_EQ(m.digitalFontHeight, 61);  // 280 x 0.13 x 1.7
    EXPECT_EQ(m.boxUnit, 19);            // 150 x 0.13
    s.FontSize = 0;
    m = BuildFaceMetrics(1000, 2000, s);
    EXPECT_EQ(m.digitalFontHeight, 126);  // 280 x 0.5 x 0.9
}
