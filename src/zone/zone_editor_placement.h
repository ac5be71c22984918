// Where the world clock's place editor opens: below the world clock when the
// clock's centre lies in the upper half of its monitor, else above it, `v`
// pixels apart; left-aligned with it (5 pixels in) when that fits, else
// right-aligned (5 pixels in); and kept inside the monitor's free area with
// `g` pixels to spare on every side.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

struct EditorGaps {
    int g = 10;  // to the monitor's edges: 10, or 10 + 0..5 with the "vary the position" option
    int v = 8;   // to the world clock: 8, or 8 + 0..5
};

// `clock` is the world clock's frame, `dialog` the editor's frame size,
// `monitor` the whole monitor, `workArea` the part the desktop's panels leave free.
QPoint PlaceZoneEditor(const QRect& clock, QSize dialog, const QRect& monitor, const QRect& workArea,
                       EditorGaps gaps = {});
