// The background picture read from real files and drawn on the clock in its
// sizing modes: which picture pixel lands where.
#include "face/ui/background_picture.h"
#include "support/temp_profile.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace {

const QColor kRed(255, 0, 0), kBlue(0, 0, 255), kGreen(0, 255, 0);

// A picture file: `w` x `h` in `fill`, its top-left w/2 x h/2 quarter in `mark`.
QString WritePicture(const TempProfile& dir, const QString& name, int w, int h, QColor fill, QColor mark) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(fill);
    QPainter(&img).fillRect(0, 0, w / 2, h / 2, mark);
    const QString path = dir.File(name);
    EXPECT_TRUE(img.save(path));
    return path;
}

QImage Draw(const QString& file, int mode, QSize clock, bool* ok = nullptr) {
    QImage out(clock, QImage::Format_ARGB32);
    out.fill(Qt::transparent);
    QPainter p(&out);
    const bool drawn = DrawBackgroundPicture(p, ReadPictureFile(file), mode, clock);
    if (ok) *ok = drawn;
    return out;
}

TEST(BackgroundPicture, FitDrawsAWidePictureAcrossTheMiddle) {
    TempProfile dir;
    // 400 x 200: the left half red, the right half blue (the mark covers the top-left quarter only).
    QImage img(400, 200, QImage::Format_RGB32);
    img.fill(kBlue);
    QPainter(&img).fillRect(0, 0, 200, 200, kRed);
    img.save(dir.File("wide.png"));
    const QImage fit = Draw(dir.File("wide.png"), 2, QSize(200, 200));
    EXPECT_EQ(fit.pixelColor(100, 45).alpha(), 0);   // above the 200 x 100 draw at (0, 50)
    EXPECT_EQ(fit.pixelColor(100, 155).alpha(), 0);
    EXPECT_EQ(fit.pixelColor(10, 100), kRed);
    EXPECT_EQ(fit.pixelColor(190, 100), kBlue);
    // Cover draws 400 x 200 at (-100, 0): only the middle of the picture shows.
    const QImage cover = Draw(dir.File("wide.png"), 1, QSize(200, 200));
    EXPECT_EQ(cover.pixelColor(10, 5), kRed);
    EXPECT_EQ(cover.pixelColor(110, 195), kBlue);
}

TEST(BackgroundPicture, TilesAndMirroredTiles) {
    TempProfile dir;
    const QString file = WritePicture(dir, "tile.png", 100, 100, kGreen, kRed);
    // On 300 x 300 the tiles start at (-100, -100) of the top-left corner.
    const QImage tiles = Draw(file, 4, QSize(300, 300));
    for (QPoint at : {QPoint(25, 25), QPoint(125, 125), QPoint(225, 25)}) EXPECT_EQ(tiles.pixelColor(at), kRed) << at.x();
    EXPECT_EQ(tiles.pixelColor(75, 75), kGreen);
    // Mode 5: the outermost tile is column 0 and row 0, so the tile at (0, 0)
    // is mirrored both ways and the one at (100, 0) only top to bottom.
    const QImage mirrored = Draw(file, 5, QSize(300, 300));
    EXPECT_EQ(mirrored.pixelColor(25, 25), kGreen);
    EXPECT_EQ(mirrored.pixelColor(75, 75), kRed);
    EXPECT_EQ(mirrored.pixelColor(125, 75), kRed);
    EXPECT_EQ(mirrored.pixelColor(175, 75), kGreen);
    EXPECT_EQ(mirrored.pixelColor(125, 125), kRed);  // row 2: unmirrored
}

TEST(BackgroundPicture, UnreadableFileDrawsNothingAndFails) {
    TempProfile dir;
    const QString broken = dir.Write("a.png.txt", "not a picture");
    EXPECT_TRUE(ReadPictureFile(broken).isNull());
    for (int mode = 0; mode < 6; ++mode) {
        bool ok = true;
        const QImage out = Draw(broken, mode, QSize(50, 50), &ok);
        EXPECT_FALSE(ok) << mode;
        EXPECT_EQ(out.pixelColor(25, 25).alpha(), 0);
    }
}

}  // namespace
