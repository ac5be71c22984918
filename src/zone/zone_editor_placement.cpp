/*
 * Places a dialog below a clock in the monitor's upper half, otherwise above it, 5 pixels in from
 * its left edge or, lacking room, its right edge, then moves it inside the work area.
 */
#include "zone/zone_editor_placement.h"

#include <algorithm>

QPoint PlaceZoneEditor(const QRect& clock, QSize dialog, const QRect& monitor, const QRect& workArea,
                       EditorGaps gaps) {
    const QRect area = workArea.isValid() ? workArea : monitor;
    const bool upperHalf = clock.center().y() < monitor.center().y();
    // QRect::bottom() is the last row inside, hence the + 1: a clock with bottom 99 and a gap of 8
    // puts the dialog at 108.
    int y = upperHalf ? clock.bottom() + 1 + gaps.v : clock.top() - gaps.v - dialog.height();
    int x = clock.left() + 5;
    if (x + dialog.width() > area.right() + 1 - gaps.g) x = clock.right() + 1 - 5 - dialog.width();
    // Inside the free area; a dialog larger than it keeps its top-left corner in.
    x = std::max(std::min(x, area.right() + 1 - gaps.g - dialog.width()), area.left() + gaps.g);
    y = std::max(std::min(y, area.bottom() + 1 - gaps.g - dialog.height()), area.top() + gaps.g);
    return {x, y};
}
