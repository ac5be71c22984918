/*
 * Turns a picture size and a clock size into rectangles around the clock's centre.
 * PlaceBackgroundPicture chooses either one rectangle or a tile grid kept as a start and two
 * counts, and PictureDraws expands that result, so it needs the same W and H. PreviewRect works on
 * its own.
 */
#include "face/background_placement.h"

#include <cmath>

namespace {

// Halves truncate towards zero, as the placement rules are written.
int Half(int v) { return v / 2; }

}  // namespace

PicturePlacement PlaceBackgroundPicture(int mode, int W, int H, int width, int height) {
    PicturePlacement p;
    if (W <= 0 || H <= 0) {
        p.failed = true;
        return p;
    }
    switch (mode) {
    case 0: p.single = QRect(-Half(W), -Half(H), W, H); break;
    case 1:
    case 2: {
        // A 400 x 200 picture on a 200 x 200 clock has r = 2 and q = 1: mode 1 gives 400 x 200,
        // mode 2 gives 200 x 100.
        const float r = float(W) / float(H), q = float(width) / float(std::max(height, 1));
        int dw, dh;
        if ((mode == 1 && r >= q) || (mode == 2 && r <= q)) {
            dh = height;
            dw = int(std::trunc(float(W) * float(height) / float(H) + 0.5f));
        } else {
            dw = width;
            dh = int(std::trunc(float(width) * float(H) / float(W) + 0.5f));
        }
        p.single = QRect(-Half(dw), -Half(dh), dw, dh);
        break;
    }
    case 3: p.single = QRect(-Half(width), -Half(height), width, height); break;
    case 4:
    case 5: {
        p.tiled = true;
        p.mirrored = mode == 5;
        // One tile stays centred on the origin: H = 100 and height = 250 give y0 = -250, then rows
        // at -150, -50 and 50.
        p.y0 = -Half(H) - H * (Half(height) / H + 1);
        p.x0 = -Half(W) - W * (Half(width) / W + 1);
        if (p.y0 >= Half(height)) break;
        for (int y = p.y0; y < Half(height); y += H) ++p.rows;
        for (int x = p.x0; x < Half(width); x += W) ++p.columns;
        break;
    }
    default: break;
    }
    return p;
}

std::vector<PictureDraw> PictureDraws(const PicturePlacement& p, int W, int H) {
    std::vector<PictureDraw> draws;
    if (p.failed) return draws;
    if (!p.tiled) {
        if (!p.single.isEmpty()) draws.push_back({p.single});
        return draws;
    }
    // Mirroring alternates from the outermost tile, not from the centred one.
    for (int row = 0; row < p.rows; ++row)
        for (int column = 0; column < p.columns; ++column)
            draws.push_back({QRect(p.x0 + column * W, p.y0 + row * H, W, H), p.mirrored && (column & 1) != 0,
                             p.mirrored && (row & 1) != 0});
    return draws;
}

QRect PreviewRect(int w, int h, int W, int H) {
    if (W <= 0 || H <= 0 || w <= 4 || h <= 4) return {};
    int e, b;
    if (float(w) / float(h) >= float(W) / float(H)) {
        b = h - 4;
        e = int(std::trunc(float(h - 4) * float(W) / float(H) + 0.5f));
    } else {
        e = w - 4;
        b = int(std::trunc(float(w - 4) * float(H) / float(W) + 0.5f));
    }
    // One side larger than the fitted size is enough to choose the fitted rectangle.
    if (W > e || H > b) return QRect((w - e) / 2, (h - b) / 2, e, b);
    return QRect(0, 0, w, h);
}
