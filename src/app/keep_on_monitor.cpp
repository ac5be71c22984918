/*
 * Computes window positions from rectangles alone: PlaceBeside picks a first place, KeepOnMonitor
 * corrects an existing one.
 */
#include "app/keep_on_monitor.h"

#include <algorithm>

QPoint PlaceBeside(const QRect& last, const QRect& clock, const QSize& size, const QRect& workArea) {
    constexpr int kGap = 8;
    for (const QRect& base : {last, clock}) {
        if (base.isNull()) continue;
        // QRect::right() is x + width - 1, hence the + 1: a base at x 100, 200 wide, puts the
        // window at 308.
        for (const QPoint at : {QPoint(base.right() + 1 + kGap, base.top()),
                                QPoint(base.left() - kGap - size.width(), base.top()),
                                QPoint(base.left(), base.bottom() + 1 + kGap)}) {
            if (workArea.contains(QRect(at, size))) return at;
        }
    }
    const QPoint right(clock.right() + 1 + kGap, clock.top());
    // The inner max keeps the upper bound from falling below the lower when the window exceeds the
    // work area; it then starts at the area's left or top.
    return {std::clamp(right.x(), workArea.left(), std::max(workArea.left(), workArea.right() + 1 - size.width())),
            std::clamp(right.y(), workArea.top(), std::max(workArea.top(), workArea.bottom() + 1 - size.height()))};
}

QPoint KeepOnMonitor(const QRect& w, const QRect& m) {
    const int width = w.width(), height = w.height();
    const int halfW = width / 2, halfH = height / 2;
    // Monitor edges as exclusive right/bottom, like the window rectangles of
    // the desktop (QRect::right() is one less).
    const int mRight = m.x() + m.width(), mBottom = m.y() + m.height();
    int x = w.x(), y = w.y();
    if (x + halfW < m.x() + 5) x = m.x() + 5;
    if (y + halfH < m.y() + 3) y = m.y() + 3;
    // Tested last, so the right edge wins. On a 1920 wide monitor a 300 wide window at 1770 moves
    // to 1615.
    if (x + halfW + 5 > mRight) x = mRight - width - 5;
    if (y + halfH + 3 > mBottom) y = mBottom - height - 3;
    return {x, y};
}
