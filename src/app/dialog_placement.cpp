#include "app/dialog_placement.h"

#include "platform/civil_time.h"

#include <cstdlib>

QPoint PlaceDialogPosition(const QRect& clock, QSize dialog, const QRect& mon, const QRect& work, PlacementGaps g) {
    // Exclusive right and bottom edges, as the desktop's rectangles have.
    const int left = mon.x(), top = mon.y(), right = mon.x() + mon.width(), bottom = mon.y() + mon.height();
    const int resLeft = std::max(0, work.x() - left), resTop = std::max(0, work.y() - top);
    const int resRight = std::max(0, right - (work.x() + work.width()));
    const int resBottom = std::max(0, bottom - (work.y() + work.height()));

    const int clockCentre = clock.x() + clock.width() / 2;
    int x = clockCentre < left + mon.width() / 2 ? clock.x() + clock.width() + g.horizontal + 8
                                                 : clock.x() - dialog.width() - g.horizontal - 8;
    int y = clock.y() + clock.height() / 2 - 2 * dialog.height() / 5;

    if (x < left + resLeft + g.horizontal + 5) x = left + resLeft + g.horizontal + 5;
    if (x + dialog.width() > right - resRight - g.horizontal - 5) x = right - resRight - g.horizontal - 5 - dialog.width();
    if (y < top + resTop + g.vertical + 5) y = top + resTop + g.vertical + 5;
    else y += g.vertical + 5;
    if (y + dialog.height() > bottom - resBottom - g.vertical - 5)
        y = bottom - resBottom - g.vertical - 5 - dialog.height();
    return {x, y};
}

int DerivedFontHeight(int height, int size) {
    if (std::abs(size) > 5) return size;
    if (size == 0) return height;
    return height < 0 ? height - std::abs(size) : height + std::abs(size);
}

QPoint TileBrushOrigin(QPoint off, int w, int h) {
    if (w <= 0 || h <= 0) return {0, 0};
    // Shifting the control's painter back by its offset makes its tiles
    // continue those of the parent; the half tile matches the parent's own
    // origin so both start from the tile's middle.
    return {int(civil::FloorMod(w / 2 - off.x(), w)), int(civil::FloorMod(h / 2 - off.y(), h))};
}
