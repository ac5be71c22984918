// The hand filler against the raster engine's own anti-aliased fill: the same
// pixels inside and outside, and edges that differ by no more than rounding.
#include "face/ui/polygon_fill.h"

#include <QPainter>
#include <QPolygonF>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

// Tests paint onto fresh copies of one gradient picture and judge the filler pixel by pixel:
// against QPainter's winding fill, against the untouched picture, and, for a hand with its shadow,
// against two separate fills. Base has to give the same pixels on every call, because a later call
// tells which pixels a fill altered. Its gradient fades from opaque to part-transparent and ends
// before column 110, so blending is tried over opaque, translucent and empty ground.
QImage Base() {
    QImage img(120, 90, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    QLinearGradient g(0, 0, 120, 90);
    g.setColorAt(0, QColor(192, 255, 192));
    g.setColorAt(1, QColor(20, 40, 200, 160));
    p.fillRect(QRect(0, 0, 110, 90), g);  // the last columns stay transparent
    return img;
}

// The transform set last acts first: points turn about (0, 0), then move to the centre, so a hand
// is written with its pivot at the origin. With 90 degrees and centre (50, 45), the point (70, 0)
// lands on (50, 115).
QPolygonF Rotated(std::initializer_list<QPointF> points, double degrees, QPointF centre) {
    QTransform t;
    t.translate(centre.x(), centre.y());
    t.rotate(degrees);
    return t.map(QPolygonF(QList<QPointF>(points)));
}

int ChannelDifference(QRgb a, QRgb b) {
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b)),
                     std::abs(qAlpha(a) - qAlpha(b))});
}

}  // namespace

TEST(PolygonFill, MatchesTheRasterEngine) {
    struct Case {
        const char* name;
        QPolygonF polygon;
    };
    // The crossing loop has two lobes of opposite winding, +1 and -1, and both must be filled. The
    // square traced twice has winding 2: an even-odd rule would leave it empty.
    const Case cases[] = {
        {"needle at an odd angle", Rotated({{-10, -1.5}, {70, -0.7}, {76, 0}, {70, 0.7}, {-10, 1.5}}, 33.3, {50, 45})},
        {"concave arrow", QPolygonF({{10.2, 10.7}, {60.5, 30.1}, {30.3, 35.6}, {70.8, 80.2}, {20.1, 50.5}})},
        {"loop crossing itself", QPolygonF({{10, 10}, {80, 70}, {80, 10}, {10, 70}})},
        {"twice round the same way", QPolygonF({{20, 20}, {60, 20}, {60, 60}, {20, 60}, {20, 20}, {60, 20}, {60, 60},
                                               {20, 60}})},
        {"reaching out of the image", Rotated({{-20, -6}, {150, -2}, {150, 2}, {-20, 6}}, -20, {60, 60})},
        {"thinner than a pixel", QPolygonF({{5.2, 40.1}, {100.7, 43.6}, {100.7, 43.9}, {5.2, 40.4}})},
    };
    // The second colour is translucent and not premultiplied: its blue, 250, exceeds its alpha,
    // 190.
    for (const QRgb colour : {qRgba(200, 30, 60, 255), qRgba(10, 90, 250, 190)}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            QImage expected = Base();
            {
                QPainter p(&expected);
                p.setRenderHint(QPainter::Antialiasing);
                // The default pen would stroke an outline and widen the shape beyond its fill.
                p.setPen(Qt::NoPen);
                p.setBrush(QColor::fromRgba(colour));
                p.drawPolygon(c.polygon, Qt::WindingFill);
            }
            QImage got = Base();
            const QRect changed = face::FillPolygon(got, c.polygon, colour);
            const QImage base = Base();
            int worst = 0, inside = 0;
            for (int y = 0; y < got.height(); ++y)
                for (int x = 0; x < got.width(); ++x) {
                    const QRgb e = expected.pixel(x, y), g = got.pixel(x, y);
                    // The returned rectangle may be larger than the change, but no altered pixel
                    // may lie outside it.
                    if (g != base.pixel(x, y)) {
                        EXPECT_TRUE(changed.contains(x, y)) << x << "," << y;
                    }
                    if (e == base.pixel(x, y) && g != e) {
                        // Untouched by the engine: at most a sliver of coverage here.
                        EXPECT_LE(ChannelDifference(g, e), 2) << x << "," << y;
                        // Skipped so that such slivers count neither as edge error nor as covered
                        // pixels.
                        continue;
                    }
                    const QRectF pixel(x, y, 1, 1);
                    // A pixel counts as wholly covered when all four corners lie inside the
                    // polygon, hence the tighter limit of 1.
                    if (c.polygon.containsPoint(pixel.topLeft(), Qt::WindingFill) &&
                        c.polygon.containsPoint(pixel.bottomRight(), Qt::WindingFill) &&
                        c.polygon.containsPoint(pixel.topRight(), Qt::WindingFill) &&
                        c.polygon.containsPoint(pixel.bottomLeft(), Qt::WindingFill)) {
                        ++inside;
                        EXPECT_LE(ChannelDifference(g, e), 1) << x << "," << y;  // wholly covered
                    }
                    worst = std::max(worst, ChannelDifference(g, e));
                }
            EXPECT_LE(worst, 4) << "edge pixels";  // both take the area inside each pixel
            // That strip is only 0.3 high, so no pixel fits inside it; elsewhere a zero count
            // would mean the strict check never ran.
            if (std::string(c.name) != "thinner than a pixel") {
                EXPECT_GT(inside, 0);
            }
        }
    }
}

TEST(PolygonFill, NothingToDraw) {
    QImage img = Base();
    const QImage before = img.copy();
    EXPECT_TRUE(face::FillPolygon(img, QPolygonF(QList<QPointF>{{1, 1}, {50, 50}}), qRgb(255, 0, 0)).isEmpty());      // two points
    // This triangle lies wholly above and left of the image.
    EXPECT_TRUE(face::FillPolygon(img, QPolygonF({{-50, -50}, {-10, -50}, {-10, -10}}), qRgb(255, 0, 0)).isEmpty());
    EXPECT_TRUE(face::FillPolygon(img, QPolygonF({{1, 1}, {50, 1}, {50, 50}}), qRgba(255, 0, 0, 0)).isEmpty());
    // An empty rectangle alone would not prove that the pixels were left alone.
    EXPECT_EQ(img, before);
}

// A hand and its shadow from one coverage give what two fills give, also
// where the hand leaves the image but its shadow does not.
TEST(PolygonFill, ShadowFromTheSameCoverage) {
    // Coverage is needed beyond the image edge too: with the offset (2, 2), a hand pixel at (-1,
    // 5) is not drawn, yet its shadow falls on (1, 7).
    const struct {
        const char* name;
        QPolygonF polygon;
    } cases[] = {
        {"inside", Rotated({{-10, -1.5}, {70, -0.7}, {76, 0}, {70, 0.7}, {-10, 1.5}}, 33.3, {50, 45})},
        {"above and left of the image", Rotated({{-30, -3}, {90, -1}, {90, 1}, {-30, 3}}, 80, {1, -1})},
        {"below and right of the image", Rotated({{-30, -3}, {90, -1}, {90, 1}, {-30, 3}}, 200, {118, 89})},
    };
    const QRgb body = qRgba(200, 30, 60, 159), shadow = qRgba(40, 40, 40, 159);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QImage expected = Base();
        // The shadow goes first; both colours are translucent, so the other order would change the
        // overlap.
        face::FillPolygon(expected, c.polygon.translated(2, 2), shadow);
        face::FillPolygon(expected, c.polygon, body);
        QImage got = Base();
        const QRect changed = face::FillPolygonWithShadow(got, c.polygon, body, shadow, QPoint(2, 2));
        const QImage base = Base();
        int worst = 0, differing = 0;
        for (int y = 0; y < got.height(); ++y)
            for (int x = 0; x < got.width(); ++x) {
                if (got.pixel(x, y) != base.pixel(x, y)) {
                    EXPECT_TRUE(changed.contains(x, y)) << x << "," << y;
                }
                if (expected.pixel(x, y) != base.pixel(x, y)) ++differing;
                worst = std::max(worst, ChannelDifference(got.pixel(x, y), expected.pixel(x, y)));
            }
        // Guards against passing because neither way painted anything.
        EXPECT_GT(differing, 50);
        EXPECT_LE(worst, 1);  // the shadow's coverage may round a little differently
    }
}
