// The rim's colour moved in place must give what composing the rim afresh
// in the new colour gives, pixel for pixel, with and without the text laid
// over it and with opaque black keyed out.
#include "face/ui/face_drawing.h"
#include "face/ui/rim_colour_shift.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

constexpr int kW = 40, kH = 20;
const QPoint kCentre(kW / 2, kH / 2);

// A face with opaque black in its left columns (where a black rim keys it
// out), a gradient and see-through corners.
QImage Face() {
    QImage face(kW, kH, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const int a = (x >= 36 && y < 3) ? 0 : 255 - (y * 5);
            const int v = (x * 6) % 256;
            face.setPixel(x, y, x < 6 ? qRgb(0, 0, 0) : qPremultiply(qRgba(v, 255 - v, (x * y) % 256, a)));
        }
    return face;
}

// The rim's coverage: mostly one alpha, with columns of others as
// antialiased edges give.
std::vector<face::ArtRun> Runs() {
    QImage layer(kW, kH, QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const int a = (x % 9 == 4) ? 30 + 20 * (y % 5) : (y == 7 && x > 20) ? 0 : 128;
            layer.setPixel(x, y, qPremultiply(qRgba(255, 255, 255, a)));
        }
    return face::CoverageRuns(layer, layer.rect());
}

// Text over the middle: clear, partly and fully covering pixels.
face::TextLayer Text() {
    face::TextLayer text;
    text.image = QImage(16, 8, QImage::Format_ARGB32_Premultiplied);
    text.origin = QPoint(-10, -4);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x) {
            const int a = (x + y) % 4 == 0 ? 0 : (x + y) % 4 == 1 ? 255 : 40 + 50 * ((x + y) % 3);
            text.image.setPixel(x, y, qPremultiply(qRgba(200, 20, 20, a)));
        }
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16;) {
            if (text.image.pixel(x, y) == 0) {
                ++x;
                continue;
            }
            int end = x + 1;
            while (end < 16 && text.image.pixel(end, y) != 0) ++end;
            text.spans.push_back({y * 16 + x, end - x});
            x = end;
        }
    return text;
}

// The rim composed afresh in `colour`, as a full paint does.
QImage Composed(const QImage& face, const QImage& under, const std::vector<face::ArtRun>& runs, QRgb colour,
                bool key, const face::TextLayer* text) {
    QImage rim = face.copy();
    if (key) face::KeyOutBlack(rim);
    face::AddColourOverRuns(rim, under, runs, colour, key, nullptr);
    if (text) face::DrawTextLayerWithin(rim, kCentre, *text, QRegion(rim.rect()));
    return rim;
}

}  // namespace

TEST(RimColourShift, GivesTheFreshRimInTheNewColour) {
    const QImage face = Face();
    const auto runs = Runs();
    QImage under(face.size(), QImage::Format_ARGB32_Premultiplied);
    face::KeepUnderRuns(face, under, runs, nullptr);
    const face::TextLayer textLayer = Text();
    struct Colours {
        QRgb from, to;
    };
    // Black over opaque black keys out and comes back; one step of one
    // channel leaves most shares as they are; one colour to itself is no change.
    const Colours moves[] = {{qRgb(0, 0, 0), qRgb(10, 0, 200)},
                             {qRgb(10, 0, 200), qRgb(0, 0, 0)},
                             {qRgb(120, 130, 140), qRgb(121, 129, 140)},
                             {qRgb(255, 255, 255), qRgb(254, 255, 255)},
                             {qRgb(90, 90, 90), qRgb(90, 90, 90)}};
    for (const bool key : {false, true})
        for (const bool withText : {false, true})
            for (const Colours& m : moves) {
                SCOPED_TRACE(testing::Message() << "key " << key << " text " << withText << std::hex << " from "
                                                << m.from << " to " << m.to);
                const face::TextLayer* text = withText ? &textLayer : nullptr;
                QImage rim = Composed(face, under, runs, m.from, key, text);
                const QImage before = rim.copy();
                const auto pieces = face::RimPieces(runs, face.size(), text, kCentre);
                const QRect changed = face::ShiftRimColour(rim, under, pieces, m.from, m.to, key, text);
                ASSERT_EQ(rim, Composed(face, under, runs, m.to, key, text));
                for (int y = 0; y < kH; ++y) {
                    for (int x = 0; x < kW; ++x) {
                        if (rim.pixel(x, y) != before.pixel(x, y)) {
                            ASSERT_TRUE(changed.contains(x, y)) << x << "," << y;
                        }
                    }
                }
                if (m.from == m.to) {
                    EXPECT_TRUE(changed.isEmpty());
                }
            }
}
