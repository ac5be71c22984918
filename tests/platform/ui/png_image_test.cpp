// The program's own PNG pictures decoded without the image plugins.
#include "platform/gui/png_image.h"

#include <QBuffer>
#include <QImage>
#include <gtest/gtest.h>

namespace {

QByteArray Encoded(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

}  // namespace

// Colours, see-through and half see-through pixels come back as written, in
// the toolkit's channel order.
TEST(PngImage, DecodesColoursAndTransparency) {
    QImage image(3, 2, QImage::Format_ARGB32);
    const QRgb pixels[] = {qRgba(255, 0, 0, 255), qRgba(0, 255, 0, 255), qRgba(0, 0, 255, 255),
                           qRgba(0, 0, 0, 0),     qRgba(10, 20, 30, 128), qRgba(200, 150, 100, 255)};
    for (int i = 0; i < 6; ++i) image.setPixel(i % 3, i / 3, pixels[i]);
    const QImage got = DecodePng(Encoded(image));
    ASSERT_EQ(got.size(), image.size());
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(got.pixel(i % 3, i / 3), pixels[i]) << "pixel " << i;
}

// The program's resources: the dialogs' tile (a palette picture) and the
// icon sizes.
TEST(PngImage, ReadsTheProgramsResources) {
    Q_INIT_RESOURCE(resources);
    EXPECT_EQ(ReadPngFile(QStringLiteral(":/patbmp8.png")).size(), QSize(64, 64));
    EXPECT_EQ(ReadPngFile(QStringLiteral(":/icons/png/32x32.png")).size(), QSize(32, 32));
    EXPECT_TRUE(ReadPngFile(QStringLiteral(":/missing.png")).isNull());
}

TEST(PngImage, RefusesWhatIsNotAWholePng) {
    const QByteArray good = Encoded(QImage(8, 8, QImage::Format_RGB32));
    const QByteArray cases[] = {QByteArray(), QByteArray("not a picture"), good.left(good.size() / 2),
                                QByteArray(good).replace(20, 4, "\xff\xff\xff\xff")};
    for (const QByteArray& bytes : cases) EXPECT_TRUE(DecodePng(bytes).isNull()) << bytes.size() << " bytes";
}
