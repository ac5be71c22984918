// Where the background picture goes in each sizing mode, and how it fits the preview box.
#include "face/background_placement.h"
#include "face/picture_file_name.h"

#include <gtest/gtest.h>

namespace {

// Each row puts a picture of W by H into a face of width by height. The wanted rectangle is
// measured from the face's centre, so x is minus half the draw width. Integer halves drop the
// fraction: 7 wide starts at -3, 291 wide at -145. Mode 1 takes the larger of the two side ratios
// and mode 2 the smaller: 200x400 in 300x200 scales by 1.5 to 300x600, or by 0.5 to 100x200.
TEST(BackgroundPlacement, SingleDrawModes) {
    struct Case {
        int mode, W, H, width, height;
        QRect want;
    } cases[] = {
        {0, 7, 5, 200, 200, QRect(-3, -2, 7, 5)},              // natural size, halves towards zero
        {1, 400, 200, 200, 200, QRect(-200, -100, 400, 200)},  // cover: the longer side overflows
        {2, 400, 200, 200, 200, QRect(-100, -50, 200, 100)},   // fit inside
        {1, 200, 400, 300, 200, QRect(-150, -300, 300, 600)},
        {2, 200, 400, 300, 200, QRect(-50, -100, 100, 200)},
        {2, 3, 1, 100, 100, QRect(-50, -16, 100, 33)},          // rounded draw size
        {3, 10, 10, 291, 260, QRect(-145, -130, 291, 260)},    // stretched
    };
    for (const Case& c : cases) {
        const PicturePlacement p = PlaceBackgroundPicture(c.mode, c.W, c.H, c.width, c.height);
        EXPECT_FALSE(p.tiled);
        EXPECT_EQ(p.single, c.want) << "mode " << c.mode << " " << c.W << "x" << c.H;
    }
    // An unknown mode yields an empty draw list, so nothing is painted.
    EXPECT_TRUE(PictureDraws(PlaceBackgroundPicture(6, 10, 10, 100, 100), 10, 10).empty());  // unknown mode
    EXPECT_TRUE(PlaceBackgroundPicture(2, 0, 0, 100, 100).failed);                          // unreadable picture
}

TEST(BackgroundPlacement, TilesCoverTheClockWithOneTileCentred) {
    // The centred tile spans -50 to 50 and the face -150 to 150. Columns start at -250, -150, -50
    // and 50, the first lying just outside the left edge; four columns by four rows make 16 draws.
    const PicturePlacement p = PlaceBackgroundPicture(4, 100, 100, 300, 300);
    ASSERT_TRUE(p.tiled);
    EXPECT_EQ(p.x0, -250);
    EXPECT_EQ(p.y0, -250);
    const auto draws = PictureDraws(p, 100, 100);
    // An assertion that ends the test here, because front() and back() on an empty list are
    // undefined.
    ASSERT_EQ(draws.size(), 16u);
    EXPECT_EQ(draws.front().rect, QRect(-250, -250, 100, 100));
    EXPECT_EQ(draws.back().rect, QRect(50, 50, 100, 100));
    int centred = 0;
    for (const PictureDraw& d : draws) {
        EXPECT_FALSE(d.mirrorX || d.mirrorY);
        centred += d.rect == QRect(-50, -50, 100, 100);
    }
    EXPECT_EQ(centred, 1);
}

TEST(BackgroundPlacement, MirroredTilesAlternateFromTheOutermost) {
    // Draws run row by row, four to a row, so index 1 is the right neighbour and index 4 starts
    // the second row. Odd columns mirror in x, odd rows in y.
    const auto draws = PictureDraws(PlaceBackgroundPicture(5, 100, 100, 300, 300), 100, 100);
    ASSERT_EQ(draws.size(), 16u);
    EXPECT_EQ(draws[0], (PictureDraw{QRect(-250, -250, 100, 100), false, false}));
    EXPECT_EQ(draws[1], (PictureDraw{QRect(-150, -250, 100, 100), true, false}));   // right neighbour
    EXPECT_EQ(draws[4], (PictureDraw{QRect(-250, -150, 100, 100), false, true}));   // tile below
    EXPECT_EQ(draws[5], (PictureDraw{QRect(-150, -150, 100, 100), true, true}));
}

TEST(BackgroundPlacement, PreviewFitsOrStretchesSmallPictures) {
    // A margin of 2 on each side leaves 100x100. 400x200 shrinks to 100x50 and is centred: (104 -
    // 50) / 2 = 27.
    EXPECT_EQ(PreviewRect(104, 104, 400, 200), QRect(2, 27, 100, 50));
    EXPECT_EQ(PreviewRect(104, 104, 200, 400), QRect(27, 2, 50, 100));
    EXPECT_EQ(PreviewRect(104, 104, 32, 32), QRect(0, 0, 104, 104));  // no larger than the box: stretched
    EXPECT_TRUE(PreviewRect(104, 104, 0, 0).isEmpty());
}

// Extensions match in all lower or all upper case, so Jpg is refused, and the match need not be at
// the end of the name.
TEST(PictureFileName, ExtensionsInOneCaseAnywhereInTheName) {
    EXPECT_TRUE(IsPictureFileName(QStringLiteral("/p/a.png")));
    EXPECT_TRUE(IsPictureFileName(QStringLiteral("/p/A.JPEG")));
    EXPECT_TRUE(IsPictureFileName(QStringLiteral("/p/a.png.txt")));
    EXPECT_FALSE(IsPictureFileName(QStringLiteral("/p/photo.Jpg")));
    EXPECT_FALSE(IsPictureFileName(QStringLiteral("/p/a.wav")));
}

}  // namespace
