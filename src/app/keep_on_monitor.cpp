#include "app/keep_on_monitor.h"

QPoint KeepOnMonitor(const QRect& w, const QRect& m) {
    const int width = w.width(), height = w.height();
    const int halfW = width / 2, halfH = height / 2;
    // Monitor edges as exclusive right/bottom, like the window rectangles of
    // the desktop (QRect::right() is one less).
    const int mRight = m.x() + m.width(), mBottom = m.y() + m.height();
    int x = w.x(), y = w.y();
    if (x + halfW < m.x() + 5) x = m.x() + 5;
    if (y + halfH < m.y() + 3) y = m.y() + 3;
    if (x + halfW + 5 > mRight) x = mRight - width - 5;
    if (y + halfH + 3 > mBottom) y = mBottom - height - 3;
    return {x, y};
}
