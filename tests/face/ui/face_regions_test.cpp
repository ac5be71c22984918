// The hit region of the clock window and the colour-art regions.
#include "face/ui/face_regions.h"

#include <QtMath>
#include <gtest/gtest.h>

using namespace face;

TEST(FaceRegions, HitRegionReachesJustBeyondTheDrawnShape) {
    // An elliptic clock: drawn ellipse (1, 1)-(W-1, H-1), centre (145, 130).
    const QRegion hit = BuildHitRegion(2, 290, 260);
    auto rimPoint = [](double outward) {
        // Towards the top-left corner, `outward` pixels beyond the drawn rim.
        const double a = qDegreesToRadians(225.0);
        const double x = 145 + 144 * std::cos(a), y = 130 + 129 * std::sin(a);
        return QPoint(qRound(x - outward * 0.7071), qRound(y - outward * 0.7071));
    };
    EXPECT_TRUE(hit.contains(rimPoint(3)));
    EXPECT_FALSE(hit.contains(rimPoint(10)));
    EXPECT_FALSE(hit.contains(QPoint(0, 0)));  // the see-through corner lets clicks through
    EXPECT_TRUE(hit.contains(QPoint(145, 130)));
    // The rounded rectangle takes the whole window.
    const QRegion square = BuildHitRegion(1, 290, 260);
    for (const QPoint& p : {QPoint(0, 0), QPoint(289, 0), QPoint(0, 259), QPoint(289, 259)})
        EXPECT_TRUE(square.contains(p));
    // The octagon cuts the corners.
    const QRegion octagon = BuildHitRegion(3, 290, 260);
    EXPECT_FALSE(octagon.contains(QPoint(0, 0)));
    EXPECT_TRUE(octagon.contains(QPoint(0, 130)));
}

TEST(FaceRegions, ArtRegionsAndHoles) {
    // Centre-origin coordinates of a 290 x 260 drawing.
    struct Probe {
        QPointF p;
        bool painted;
    };
    struct Case {
        int style, type, colorArt;
        std::vector<Probe> probes;
    };
    const std::vector<Case> cases = {
        // Circle hole: only the corners of the box outside the circle of radius 129.
        {1, 0, 0, {{{0, 0}, false}, {{-135, -120}, true}, {{-140, 0}, true}, {{0, -125}, false}}},
        // Keep-scale on a circle: no hole, the whole box.
        {1, 0, 2, {{{0, 0}, true}, {{-135, -120}, true}}},
        // Outer rim with the centre ellipse painted too (scales hidden): the hole
        // is what lies inside the shrunk dial but outside that ellipse.
        {1, 2, 0, {{{0, -115}, true}, {{-139, 0}, true}, {{-120, -98}, false}, {{0, 0}, true}}},
        // Outer rim only.
        {1, 2, 2, {{{0, -115}, true}, {{-139, 0}, true}, {{0, 0}, false}, {{-120, 0}, false}}},
        // Top and bottom strips only.
        {1, 3, 2, {{{0, -115}, true}, {{0, 115}, true}, {{-140, 0}, false}, {{0, 0}, false}}},
        // Elliptic dial: nothing outside the dial's ellipse.
        {2, 3, 2, {{{-140, -120}, false}, {{0, -120}, true}}},
    };
    for (const Case& c : cases) {
        const auto regions = BuildArtRegions(c.style, c.type, c.colorArt, 290, 260);
        for (const Probe& pr : c.probes)
            EXPECT_EQ(regions[0].contains(pr.p), pr.painted)
                << "style " << c.style << " type " << c.type << " art " << c.colorArt << " at " << pr.p.x() << ","
                << pr.p.y();
        // The two copies lie one pixel left and right.
        EXPECT_EQ(regions[1].boundingRect(), regions[0].boundingRect().translated(-1, 0));
        EXPECT_EQ(regions[2].boundingRect(), regions[0].boundingRect().translated(1, 0));
    }
}
