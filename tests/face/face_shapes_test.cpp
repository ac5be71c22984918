// The boxes of the dial shapes, the hit shape and the colour-art holes.
#include "face/face_shapes.h"

#include <gtest/gtest.h>

using namespace face;

TEST(FaceShapes, OctagonOfABox) {
    // cx = 100 x 0.2929 = 29, cy = 50 x 0.2929 = 14 (truncated).
    const auto p = OctagonPoints(0, 0, 100, 50);
    const std::array<IntPoint, 9> expected = {
        {{0, 14}, {29, 0}, {71, 0}, {100, 14}, {100, 36}, {71, 50}, {29, 50}, {0, 36}, {0, 14}}};
    EXPECT_EQ(p, expected);
}

TEST(FaceShapes, HitShapeGrowsTheWindow) {
    // The window grown by 5 on every side and placed at (-5, -5).
    EXPECT_EQ(HitShape(1, 290, 260), (ShapeBox{ShapeKind::RoundRect, -5, -5, 301, 271, 11, 11}));
    EXPECT_EQ(HitShape(2, 290, 260), (ShapeBox{ShapeKind::Ellipse, -5, -5, 301, 271, 0, 0}));
    EXPECT_EQ(HitShape(3, 290, 260), (ShapeBox{ShapeKind::Octagon, -5, -5, 300, 270, 0, 0}));
}

TEST(FaceShapes, ArtHoles) {
    // 290 x 260: r = 130, e = 129, e5 = 25, f = (145 + 129) / 2 = 137, g = 16.
    const int W = 290, H = 260;
    const ShapeBox ellipse1{ShapeKind::Ellipse, -137, -129, 138, 130, 0, 0};
    struct Case {
        int type, style, colorArt;
        ShapeBox outer;
        bool minusInner;
    };
    const Case cases[] = {
        {0, 1, 0, {ShapeKind::Ellipse, -129, -129, 130, 130, 0, 0}, false},
        {0, 1, 2, {}, false},  // keep-scale: no hole
        {1, 2, 0, ellipse1, false},
        {1, 2, 2, {}, false},
        {2, 1, 0, {ShapeKind::RoundRect, -129, -105, 130, 106, 25, 25}, true},
        {2, 1, 2, {ShapeKind::RoundRect, -129, -105, 130, 106, 25, 25}, false},
        {2, 2, 0, {ShapeKind::Ellipse, -129, -105, 129, 105, 0, 0}, true},
        {2, 3, 2, {ShapeKind::Octagon, -129, -105, 129, 105, 0, 0}, false},
        {3, 1, 2, {ShapeKind::Rect, -145, -105, 146, 106, 0, 0}, false},
        {3, 2, 0, {ShapeKind::Ellipse, -145, -105, 145, 105, 0, 0}, true},
        {4, 1, 0, {}, false},
    };
    for (const Case& c : cases) {
        const ArtHoleShape hole = ArtHole(c.type, c.style, W, H, c.colorArt);
        EXPECT_EQ(hole.outer, c.outer) << c.type << "/" << c.style << "/" << c.colorArt;
        EXPECT_EQ(hole.minusInner, c.minusInner) << c.type << "/" << c.style << "/" << c.colorArt;
        if (c.minusInner) {
            EXPECT_EQ(hole.inner, ellipse1);
        }
    }
}

TEST(FaceShapes, ArtBoxAndDialShape) {
    EXPECT_EQ(ArtInnerBox(290, 260), (ShapeBox{ShapeKind::Rect, -142, -129, 142, 129, 0, 0}));
    // Odd sizes: the centre is the integer half, the far side takes the rest.
    EXPECT_EQ(ArtInnerBox(291, 261), (ShapeBox{ShapeKind::Rect, -142, -129, 143, 130, 0, 0}));
    EXPECT_EQ(ArtDialShape(1, 290, 260), (ShapeBox{ShapeKind::RoundRect, -144, -129, 146, 131, 22, 22}));
    EXPECT_EQ(ArtDialShape(2, 290, 260), (ShapeBox{ShapeKind::Ellipse, -144, -129, 146, 131, 0, 0}));
    EXPECT_EQ(ArtDialShape(3, 290, 260).kind, ShapeKind::Octagon);
}
