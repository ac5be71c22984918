// Where the background picture goes on the clock in each of its six sizing
// modes (BackBitmapSettings), with the clock's centre as the origin, and how
// the picture fits into the preview box of the picture page.
#pragma once

#include <QRect>
#include <vector>

enum class PictureSizing : int { Natural = 0, Cover = 1, Fit = 2, Stretch = 3, Tile = 4, MirrorTile = 5 };

// One picture drawn at `rect`; mirrored tiles are drawn flipped within it.
struct PictureDraw {
    QRect rect;
    bool mirrorX = false;
    bool mirrorY = false;
    bool operator==(const PictureDraw&) const = default;
};

// The placement of a picture of W x H on a clock of width x height.
struct PicturePlacement {
    bool failed = false;         // the picture was not read: nothing is drawn
    bool tiled = false;          // modes 4 and 5: the grid below
    bool mirrored = false;       // mode 5
    QRect single;                // modes 0-3 (empty for an unknown mode)
    int x0 = 0, y0 = 0;          // first (outermost) tile of the grid
    int columns = 0, rows = 0;   // tiles in the grid
};

PicturePlacement PlaceBackgroundPicture(int mode, int W, int H, int width, int height);

// Every draw of a placement, in drawing order (rows from the top, columns
// from the left), for painting a few tiles and for checking them.
std::vector<PictureDraw> PictureDraws(const PicturePlacement& p, int W, int H);

// The picture in a preview box of w x h: fitted into (w - 4) x (h - 4) with
// its aspect ratio and centred; a picture no larger than that is stretched
// over the whole box. Empty for an unread picture.
QRect PreviewRect(int w, int h, int W, int H);
