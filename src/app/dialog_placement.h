// Where a dialog opens: beside the main clock on the clock's monitor, to the
// right of a clock in the left half and to its left otherwise, about level
// with the clock's middle, never under a panel of the desktop.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

struct PlacementGaps {
    int horizontal = 5;  // 5, or 5 + 0..6 with the "vary the position" option
    int vertical = 3;    // 3, or 3 + 0..14
};

// `monitor` is the whole monitor, `workArea` the part the desktop's panels
// leave free (their difference is what the panels reserve on each side).
QPoint PlaceDialogPosition(const QRect& clock, QSize dialog, const QRect& monitor, const QRect& workArea,
                           PlacementGaps gaps = {});

// The height of a font derived from one of `height` pixels (negative: the
// character height) by the size argument: |size| > 5 is the new height, a
// smaller non-zero size enlarges the height by |size| keeping its sign.
int DerivedFontHeight(int height, int size);

// The brush origin that lines a tiled background of tile w x h up across a
// parent and a control at `controlOffset` in it.
QPoint TileBrushOrigin(QPoint controlOffset, int w, int h);
