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
