#include "settings/ring_placement.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace settings {

namespace {

using Ring = std::array<QRect, 12>;

// The directions of the twenty-four half-hour steps around the dial, from
// the top, clockwise (y grows downwards).
struct Direction {
    double x, y;
};
const std::array<Direction, 24>& Directions() {
    static const std::array<Direction, 24> table = [] {
        std::array<Direction, 24> t{};
        for (int i = 0; i < 24; ++i) t[i] = {std::sin(i * M_PI / 12), -std::cos(i * M_PI / 12)};
        return t;
    }();
    return table;
}

enum class Steps { Hours, HalfHours };

// Twelve controls of size `s` centred on the ellipse with radii `rx`, `ry`
// around the origin: on the hours, or on the half hours between them.
Ring OnEllipse(QSize s, int rx, int ry, Steps steps) {
    Ring ring;
    for (int i = 0; i < 12; ++i) {
        const Direction d = Directions()[2 * i + (steps == Steps::HalfHours ? 1 : 0)];
        const double x = rx * d.x - s.width() / 2.0, y = ry * d.y - s.height() / 2.0;
        ring[i] = QRect(int(std::lround(x)), int(std::lround(y)), s.width(), s.height());
    }
    return ring;
}

bool Clear(const QRect& a, const QRect& b, int gap) { return !a.adjusted(-gap, -gap, gap, gap).intersects(b); }

bool ClearOf(const Ring& ring, const QRect& r, int gap) {
    for (const QRect& q : ring)
        if (!Clear(q, r, gap)) return false;
    return true;
}

bool ClearOf(const Ring& a, const Ring& b, int gap) {
    for (const QRect& q : a)
        if (!ClearOf(b, q, gap)) return false;
    return true;
}

bool ClearWithin(const Ring& ring, int gap) {
    for (int i = 0; i < 12; ++i)
        for (int j = i + 1; j < 12; ++j)
            if (!Clear(ring[i], ring[j], gap)) return false;
    return true;
}

QRect Bounds(const Ring& hours, const Ring& dots, const QRect& centre) {
    QRect r = centre;
    for (const QRect& q : hours) r |= q;
    for (const QRect& q : dots) r |= q;
    return r;
}

// The smallest value in [lo, hi] for which `holds` is true, for a test that
// stays true once it is (hi + 1 when it never is).
template <typename Test>
int FirstHolding(int lo, int hi, Test holds) {
    if (!holds(hi)) return hi + 1;
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        if (holds(mid)) hi = mid;
        else lo = mid + 1;
    }
    return lo;
}

}  // namespace

RingPlacement PlaceRing(QSize hour, QSize dot, QSize centre, int gap) {
    const QRect middle(-centre.width() / 2, -centre.height() / 2, centre.width(), centre.height());
    // Radii this large always keep everything apart; the searches stop there.
    const int limit = 2 * (hour.width() + hour.height() + dot.width() + dot.height() + centre.width() +
                           centre.height()) + 4 * gap + 8;

    // The dots: the smallest ellipse (by the sum of its radii) around the
    // middle block on which they keep apart from it and from each other. For
    // a given width a taller ellipse only moves them further apart.
    Ring dots = OnEllipse(dot, limit, limit, Steps::HalfHours);
    int dotRx = limit, dotRy = limit;
    for (int rx = 0; rx <= limit && rx < dotRx + dotRy; ++rx) {
        const int ry = FirstHolding(0, limit, [&](int r) {
            const Ring ring = OnEllipse(dot, rx, r, Steps::HalfHours);
            return ClearWithin(ring, gap) && ClearOf(ring, middle, gap);
        });
        if (ry > limit || rx + ry >= dotRx + dotRy) continue;
        const Ring ring = OnEllipse(dot, rx, ry, Steps::HalfHours);
        if (!ClearWithin(ring, gap) || !ClearOf(ring, middle, gap)) continue;
        dots = ring;
        dotRx = rx;
        dotRy = ry;
    }

    // The lists: the ellipse outside the dots that gives the ring of least
    // area. A taller one keeps the lists apart from each other once it does;
    // from there it is tried upwards until it also clears the dots.
    const int outerLimit = dotRx + dotRy + limit;
    Ring hours = OnEllipse(hour, outerLimit, outerLimit, Steps::Hours);
    long long areaBest = LLONG_MAX;
    // No ring with these radii can be smaller: the lists span the width, the
    // height holds them and the dots.
    const int inner = Bounds(dots, dots, middle).height();
    const auto lowestArea = [&](int rx, int ry) {
        return (2LL * rx + hour.width() - 2) * std::max<long long>(2LL * ry + hour.height() - 2, inner);
    };
    for (int rx = dotRx; rx <= outerLimit && lowestArea(rx, 0) < areaBest; ++rx) {
        // The lists at 3 and 9 o'clock do not move with the height.
        const Ring flat = OnEllipse(hour, rx, 0, Steps::Hours);
        if (!ClearOf(dots, flat[3], gap) || !ClearOf(dots, flat[9], gap)) continue;
        const int apart =
            FirstHolding(0, outerLimit, [&](int r) { return ClearWithin(OnEllipse(hour, rx, r, Steps::Hours), gap); });
        for (int ry = apart; ry <= outerLimit && lowestArea(rx, ry) < areaBest; ++ry) {
            const Ring ring = OnEllipse(hour, rx, ry, Steps::Hours);
            if (!ClearWithin(ring, gap) || !ClearOf(ring, dots, gap) || !ClearOf(ring, middle, gap)) continue;
            const QRect box = Bounds(ring, dots, middle);
            const long long area = 1LL * box.width() * box.height();
            if (area < areaBest) {
                areaBest = area;
                hours = ring;
            }
            break;
        }
    }

    const QRect box = Bounds(hours, dots, middle);
    const QPoint shift = -box.topLeft();
    RingPlacement placed;
    placed.size = box.size();
    for (int i = 0; i < 12; ++i) {
        placed.hours[i] = hours[i].translated(shift);
        placed.dots[i] = dots[i].translated(shift);
    }
    placed.centre = middle.translated(shift);
    return placed;
}

}  // namespace settings
