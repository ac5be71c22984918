/*
 * Turns mouse positions into a new rectangle or position for the clock window, without touching
 * the window itself. BeginDrag classifies the press and records what the later steps need: the
 * distance to the edge for a resize, or the pressed point for a move. The caller keeps that
 * DragState and passes it to EdgeDragRect or MoveDrag as the pointer travels.
 */
#include "app/window_drag.h"

#include <algorithm>
#include <cstdlib>

// For a window 200 wide, x from 0 to 4 is Left and from 195 to 199 is Right.
DragMode EdgeAt(QPoint p, QSize s) {
    DragMode m = DragMode::None;
    if (p.x() < 5) m = DragMode::Left;
    if (p.x() > s.width() - 6) m = DragMode::Right;
    if (p.y() < 5) m = DragMode::Top;
    if (p.y() > s.height() - 6) m = DragMode::Bottom;
    return m;
}

DragState BeginDrag(QPoint p, QSize s) {
    DragState d;
    d.mode = EdgeAt(p, s);
    switch (d.mode) {
    case DragMode::None:
        d.mode = DragMode::Pressed;
        d.grab = p;
        break;
    case DragMode::Left: d.offset = p.x(); break;
    case DragMode::Right: d.offset = s.width() - p.x(); break;
    case DragMode::Top: d.offset = p.y(); break;
    case DragMode::Bottom: d.offset = s.height() - p.y(); break;
    default: break;
    }
    return d;
}

QRect EdgeDragRect(const DragState& d, const QRect& w, QPoint screen, QPoint client) {
    int x = w.x(), y = w.y(), width = w.width(), height = w.height();
    switch (d.mode) {
    case DragMode::Left: {
        // The offset keeps the edge at the same distance from the pointer. With x 100, width 200
        // and offset 2, a pointer at 82 gives left 80 and width 220, so the right edge stays at
        // 300.
        const int newLeft = screen.x() - d.offset;
        const int newWidth = width + (x - newLeft);
        if (newWidth < kEdgeMinWidth) {
            // The right edge would pass the left one: keep the left edge.
            width = kEdgeMinWidth;
        } else {
            width = newWidth;
            x = newLeft;
        }
        break;
    }
    // The left edge stays put here, so the client coordinate plus the offset is the width itself.
    case DragMode::Right: width = std::max(client.x() + d.offset, kEdgeMinWidth); break;
    case DragMode::Top: {
        const int newTop = screen.y() - d.offset;
        const int newHeight = height + (y - newTop);
        if (newHeight < kEdgeMinHeight) {
            height = kEdgeMinHeight;
        } else {
            height = newHeight;
            y = newTop;
        }
        break;
    }
    case DragMode::Bottom: height = std::max(client.y() + d.offset, kEdgeMinHeight); break;
    default: break;
    }
    // Taken from the rectangle before the drag, as x and y may have changed above.
    const int right = w.x() + w.width(), bottom = w.y() + w.height();
    if (width > kTrackMaxSize.width()) {
        width = kTrackMaxSize.width();
        if (d.mode == DragMode::Left) x = right - width;
    }
    if (height > kTrackMaxSize.height()) {
        height = kTrackMaxSize.height();
        if (d.mode == DragMode::Top) y = bottom - height;
    }
    return {x, y, width, height};
}

QPoint MoveDrag(DragState& d, QPoint windowPos, QPoint screen) {
    // The threshold counts only until it is first passed; after that, moving back near the press
    // point still moves the window.
    if (d.mode == DragMode::Pressed) {
        const QPoint client = screen - windowPos;
        if (std::abs(client.x() - d.grab.x()) > 1 || std::abs(client.y() - d.grab.y()) > 1)
            d.mode = DragMode::Moving;
    }
    if (d.mode != DragMode::Moving) return windowPos;
    return screen - d.grab;
}
