// The area a per-second paint restores and uploads: it must hold every pixel
// the moving hands draw, of every shape at every position, and for a hand at
// an angle be much smaller than the hand's bounding box.
#include "face/ui/band_area.h"
#include "face/ui/face_drawing.h"

#include <QPainter>
#include <gtest/gtest.h>

using namespace face;

namespace {

civil::SystemTime At(int second) { return civil::FromSeconds(civil::ToSeconds(2026, 1, 5, 14, 7, second)); }

}  // namespace

TEST(BandArea, HoldsEveryPixelTheSecondHandDraws) {
    AppSettings s;
    s.HardSecBold = 20;  // wide enough that the shapes differ
    const FaceMetrics m = BuildFaceMetrics(s.xSize, s.ySize, s);
    const QPoint centre(m.width / 2, m.height / 2);
    for (int shape = 0; shape <= 16; ++shape) {
        s.HardSecStyle = static_cast<std::int16_t>(shape);
        const FacePaint f = MakeFacePaint(s, m);
        for (int second = 0; second < 60; ++second) {
            QImage image(m.width, m.height, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            QPainter p(&image);
            p.setRenderHint(QPainter::Antialiasing);
            p.translate(centre);
            DrawSecondHand(p, f, At(second));
            p.end();
            BandArea area(image.size());
            AddMovingHandsArea(area, centre, MovingHandsAt(f, At(second), false));
            const QRegion region = area.ToRegion();
            int outside = 0;
            for (int y = 0; y < image.height(); ++y) {
                const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
                for (int x = 0; x < image.width(); ++x)
                    if (row[x] != 0 && !region.contains(QPoint(x, y))) ++outside;
            }
            ASSERT_EQ(outside, 0) << "shape " << shape << " second " << second;
        }
    }
}

TEST(BandArea, FollowsAHandAtAnAngle) {
    const AppSettings s;
    const FaceMetrics m = BuildFaceMetrics(s.xSize, s.ySize, s);
    const FacePaint f = MakeFacePaint(s, m);
    BandArea area(QSize(m.width, m.height));
    AddMovingHandsArea(area, QPoint(m.width / 2, m.height / 2), MovingHandsAt(f, At(7), false));  // 42 degrees
    const QRegion region = area.ToRegion();
    std::int64_t pixels = 0;
    for (const QRect& r : region) pixels += std::int64_t(r.width()) * r.height();
    const QRect box = region.boundingRect();
    EXPECT_LT(pixels, std::int64_t(box.width()) * box.height() / 2);
}

TEST(BandArea, RectsUnionsAndClipping) {
    BandArea a(QSize(100, 50));
    EXPECT_TRUE(a.IsEmpty());
    EXPECT_TRUE(a.ToRegion().isEmpty());
    a.AddRect(QRect(-10, -10, 30, 20));  // cut to the image: rows 0..9, columns 0..19
    EXPECT_EQ(a.ToRegion(), QRegion(0, 0, 20, 16));  // whole bands
    BandArea b(QSize(100, 50));
    b.AddRect(QRect(90, 45, 30, 30));
    a.Unite(b);
    EXPECT_EQ(a.ToRegion(), QRegion(0, 0, 20, 16) | QRegion(90, 40, 10, 10));
    a.AddRect(QRect(50, 3, 1, 1));  // a band's span grows to hold both
    EXPECT_EQ(a.ToRegion(), QRegion(0, 0, 51, 8) | QRegion(0, 8, 20, 8) | QRegion(90, 40, 10, 10));
    a.Clear();
    EXPECT_TRUE(a.IsEmpty());
}
