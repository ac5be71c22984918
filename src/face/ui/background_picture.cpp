#include "face/ui/background_picture.h"

#include "face/background_placement.h"

#include <QImageReader>
#include <QPainter>

QImage ReadPictureFile(const QString& file) {
    if (file.isEmpty()) return {};
    QImageReader reader(file);
    reader.setAutoTransform(true);
    return reader.read();
}

bool DrawBackgroundPicture(QPainter& p, const QImage& picture, int mode, QSize size) {
    const int W = picture.width(), H = picture.height();
    const PicturePlacement placement = PlaceBackgroundPicture(mode, W, H, size.width(), size.height());
    if (placement.failed) return false;
    p.save();
    p.translate(size.width() / 2, size.height() / 2);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!placement.tiled) {
        if (!placement.single.isEmpty()) p.drawImage(placement.single, picture);
    } else if (placement.rows > 0 && placement.columns > 0) {
        // One block of the repeating pattern (a single tile, or four tiles
        // with the mirrored neighbours), laid over the grid in one call, so
        // that a tiny picture on a large clock costs no more than a big one.
        QImage block = picture;
        if (placement.mirrored) {
            block = QImage(W * 2, H * 2, QImage::Format_ARGB32_Premultiplied);
            block.fill(Qt::transparent);
            QPainter b(&block);
            b.drawImage(0, 0, picture);
            b.drawImage(W, 0, picture.mirrored(true, false));
            b.drawImage(0, H, picture.mirrored(false, true));
            b.drawImage(W, H, picture.mirrored(true, true));
        }
        const QRect grid(placement.x0, placement.y0, placement.columns * W, placement.rows * H);
        p.drawTiledPixmap(grid, QPixmap::fromImage(block));
    }
    p.restore();
    return true;
}
