// Keeps a window reachable: its centre stays on its monitor, at least 5
// pixels from the left and right and 3 pixels from the top and bottom edges.
// A window may hang half outside; one whose centre left the monitor is put
// back fully inside with those margins.
#pragma once

#include <QPoint>
#include <QRect>

// The new top-left corner of `window` on `monitor` (the whole monitor, not
// the work area). The size is unchanged.
QPoint KeepOnMonitor(const QRect& window, const QRect& monitor);

// Where a window of `size` that has no place of its own opens: beside the
// window opened last this way (`last`, may be null), else beside the clock;
// to the right, else to the left, else below, the first that lies wholly in
// `workArea`; failing all, right of the clock pulled into the work area.
QPoint PlaceBeside(const QRect& last, const QRect& clock, const QSize& size, const QRect& workArea);
