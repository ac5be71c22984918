// The outlines of the clock hands: seventeen shapes described along the hand's
// axis, turned to the direction of the hand's tip, and where each hand points
// at a clock time (with or without the per-second motion of the hour and
// minute hands).
#pragma once

#include "face/face_geometry.h"
#include "platform/civil_time.h"

#include <vector>

namespace face {

struct PointF {
    double x = 0;
    double y = 0;
};

// One hand's outline in pixels from the centre of the face. Shape 0 is a
// one-pixel line through the two points; all other shapes are polygons filled
// with the winding rule. An unknown shape gives no points (nothing is drawn).
struct HandShape {
    bool isLine = false;
    std::vector<PointF> points;
    bool empty() const { return points.empty(); }
};

// The outline of shape `shape` with front length A, back length B (negative
// behind the centre) and width W, in units where 10000 x (tip / 10) reaches
// the tip direction `tip` (tenths of a pixel): a front length of 1000 ends on
// the scale circle when the tip lies on it.
HandShape HandOutline(int shape, int front, int back, int width, TenthPoint tip);

enum class Hand { Hour, Minute, Second };

// Shape number, front, back and width of a hand under the settings.
struct HandSpec {
    int shape = 0;
    int front = 0;
    int back = 0;
    int width = 0;
};
HandSpec HandSpecFor(Hand hand, const AppSettings& s);

// Where a hand points at the clock time: a scale point, or for the hour and
// minute hands moving every second a point between two scale points.
TenthPoint HandTip(Hand hand, const civil::SystemTime& t, bool everySecond,
                   const std::array<TenthPoint, 60>& scale);

}  // namespace face
