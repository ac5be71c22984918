// Moving and resizing the borderless main clock window with the mouse:
// a press in the inner area moves the window once the pointer has travelled
// more than 1 pixel; a press within 5 pixels of an edge drags that edge,
// with a smallest width of 80 and height of 30. The window's tracking limits
// hold for any size: at least 50 x 30, at most 2000 x 2000 (the largest face
// the clock paints).
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

enum class DragMode { None = 0, Left = 1, Right = 2, Top = 3, Bottom = 4, Pressed = 5, Moving = 6 };

struct DragState {
    DragMode mode = DragMode::None;
    QPoint grab;     // client point of the press (Pressed, Moving)
    int offset = 0;  // distance of the pointer from the grabbed edge
};

inline constexpr int kEdgeMinWidth = 80;
inline constexpr int kEdgeMinHeight = 30;
inline constexpr QSize kTrackMinSize{50, 30};
inline constexpr QSize kTrackMaxSize{2000, 2000};

// The edge under a client point: Left, Right, Top or Bottom (the later tests
// win, as a corner picks the vertical edge), or None in the inner area.
DragMode EdgeAt(QPoint client, QSize size);

// Starts a drag for a press at `client`.
DragState BeginDrag(QPoint client, QSize size);

// New window rectangle for an edge drag with the pointer at `screen`
// (client point `client`). `window` is the current rectangle. Past the
// largest size, a left or top edge drag stops with the opposite edge kept.
QRect EdgeDragRect(const DragState& d, const QRect& window, QPoint screen, QPoint client);

// Moves: once past the threshold the mode becomes Moving; returns the new
// top-left corner, or the current one while still within the threshold.
// The window has no frame, so the grab point is the whole correction.
QPoint MoveDrag(DragState& d, QPoint windowPos, QPoint screen);
