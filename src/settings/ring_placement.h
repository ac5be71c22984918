// Where the display page's ring puts its controls, as the marks lie on the
// dial: the twelve hour positions' lists on an outer ellipse (position 0 at
// the top, clockwise), the twelve one-minute dot boxes on an inner ellipse
// between them (sector p between positions p and p + 1), and a block in the
// middle. The ellipses are made from the controls' sizes, so the ring follows
// the font and the style.
#pragma once

#include <QRect>
#include <QSize>
#include <array>

namespace settings {

struct RingPlacement {
    QSize size;                        // the bounding box of everything below
    std::array<QRect, 12> hours;       // in the bounding box's coordinates
    std::array<QRect, 12> dots;
    QRect centre;
};

// The ring of least area in which no two of the controls come closer than
// `gap` pixels. Every list has the size `hour`, every dot box `dot`.
RingPlacement PlaceRing(QSize hour, QSize dot, QSize centre, int gap);

}  // namespace settings
