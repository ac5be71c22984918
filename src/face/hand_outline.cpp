/*
 * Builds each hand from points in axis coordinates, s along the hand and t across it, and turns
 * them into pixels through the hand's tip vector. The settings give shape number, lengths and
 * width, the clock time picks a tip on the sixty-point scale, and the outline code joins the two.
 * Round parts are sampled at twenty points from one shared step table. Point order matters:
 * overlapping parts must turn the same way to stay filled under the winding rule.
 */
#include "face/hand_outline.h"

#include <cmath>

namespace face {

namespace {

// Sines and cosines of the twenty steps of 18 degrees, in thousandths, shared
// by every oval and disc for the program's whole life.
struct StepTable {
    int sine[20];
    int cosine[20];
    int cosine2[20];
    StepTable() {
        for (int k = 0; k < 20; ++k) {
            const double a = k * 18.0 * M_PI / 180.0;
            sine[k] = RoundHalfAway(std::sin(a) * 1000);
            cosine[k] = RoundHalfAway(std::cos(a) * 1000);
            cosine2[k] = RoundHalfAway(std::cos(2 * a) * 1000);
        }
    }
};
const StepTable& Steps() {
    static const StepTable table;
    return table;
}

// Turns an axis point (s along the hand, t across it) into pixels.
struct Frame {
    TenthPoint tip;
    // With a tip of (0, -800), 80 pixels straight up, s = 1000 gives (0, -80) and t = 100 gives
    // (8, 0).
    PointF operator()(double s, double t) const {
        // N is the tip direction turned by 90 degrees.
        return {(s * tip.x + t * -tip.y) / 10000.0, (s * tip.y + t * tip.x) / 10000.0};
    }
};

// Twenty points of the closed curve through four points on the axes (front,
// one side, back, other side), by trigonometric interpolation of each
// coordinate; for points of an ellipse this is that ellipse.
void AppendOval(std::vector<PointF>& out, PointF p, PointF q, PointF r, PointF s) {
    const StepTable& st = Steps();
    // These weights make the curve meet p, q, r and s at steps 0, 5, 10 and 15. The last one
    // vanishes when p + r equals q + s, which leaves a plain ellipse.
    auto coeff = [](double p, double q, double r, double s, double out[4]) {
        out[0] = (p + q + r + s) / 4;
        out[1] = (p - r) / 2;
        out[2] = (q - s) / 2;
        out[3] = (p - q + r - s) / 4;
    };
    double cx[4], cy[4];
    coeff(p.x, q.x, r.x, s.x, cx);
    coeff(p.y, q.y, r.y, s.y, cy);
    for (int k = 0; k < 20; ++k) {
        const double c = st.cosine[k] / 1000.0, sn = st.sine[k] / 1000.0, c2 = st.cosine2[k] / 1000.0;
        out.push_back({cx[0] + cx[1] * c + cx[2] * sn + cx[3] * c2, cy[0] + cy[1] * c + cy[2] * sn + cy[3] * c2});
    }
}

}  // namespace

HandShape HandOutline(int shape, int A, int B, int W, TenthPoint tip) {
    HandShape h;
    const Frame f{tip};
    auto add = [&](double s, double t) { h.points.push_back(f(s, t)); };
    const int mid = (A + B) / 2;
    switch (shape) {
    case 0:
        h.isLine = true;
        add(A, 0), add(B, 0);
        break;
    case 1: {
        // The widest point lies W ahead of the back end but never behind the centre: with W = 60,
        // B = -40 gives 20 and B = -200 gives 0.
        const int m = B + W > 0 ? B + W : 0;
        add(A, 0), add(m, -W), add(B, 0), add(m, W);
        break;
    }
    case 2: add(A, 0), add(mid, -W), add(B, 0), add(mid, W); break;
    case 3: add(A, 0), add(B, -W), add(B, W); break;
    case 4: add(A, W), add(A, -W), add(B, -W), add(B, W); break;
    case 5: add(A - W, W), add(A, 0), add(A - W, -W), add(B + W, -W), add(B, 0), add(B + W, W); break;
    case 6:
        add(A - W, 2 * W / 3), add(A, 0), add(A - W, -2 * W / 3), add(B + W, -W), add(B, 0), add(B + W, W);
        break;
    case 7:
        add(A - W, 2 * W / 3), add(A, 0), add(A - W, -2 * W / 3), add(mid, -W), add(B + W, -2 * W / 3), add(B, 0),
            add(B + W, 2 * W / 3), add(mid, W);
        break;
    case 8: AppendOval(h.points, f(A, 0), f(mid, -W), f(B, 0), f(mid, W)); break;
    case 9:
    case 10: {
        const int w = shape == 9 ? W / 2 : W / 3;
        add(A - W, W), add(A, 0), add(A - W, -W), add(A - W, -w), add(B, -w), add(B, w), add(A - W, w);
        break;
    }
    case 11:
    case 12: {
        const int w = shape == 11 ? W / 3 : W / 5;
        // The wide block ends W in front of the centre, unless the back end already lies beyond W;
        // then it is 2 * W long.
        const int k = W < B ? B + 2 * W : W;
        add(A, w), add(A, -w), add(k, -w), add(k, -W), add(B, -W), add(B, W), add(k, W), add(k, w);
        break;
    }
    case 13:
    case 14: {
        const int w = shape == 13 ? W / 3 : W / 5;
        const int c = A - W;
        AppendOval(h.points, f(c + W, 0), f(c, -W), f(c - W, 0), f(c, W));
        // Closing the disc first joins the shaft by a seam traced out and back, which encloses
        // nothing. Both loops run from the front along the -t side to the back, so their overlap
        // stays filled.
        h.points.push_back(h.points.front());
        add(A - W, w), add(A - W, -w), add(B, -w), add(B, w), add(A - W, w);
        break;
    }
    case 15:
    case 16: {
        const int w = shape == 15 ? W / 3 : W / 5;
        AppendOval(h.points, f(W, 0), f(0, -W), f(-W, 0), f(0, W));
        h.points.push_back(h.points.front());
        add(A, w), add(A, -w), add(B, -w), add(B, w), add(A, w);
        break;
    }
    default: break;
    }
    return h;
}

HandSpec HandSpecFor(Hand hand, const AppSettings& s) {
    switch (hand) {
    // A front setting of 50 gives 1000, the scale circle. Hour and minute styles are shifted by
    // one: their style 0 is shape 1, the second hand's is the line.
    case Hand::Hour: return {s.HardHourStyle + 1, 20 * s.HardHourLongF, -20 * s.HardHourLongB, 10 * s.HardHourBold};
    case Hand::Minute: return {s.HardMinStyle + 1, 20 * s.HardMinLongF, -20 * s.HardMinLongB, 6 * s.HardMinBold};
    case Hand::Second: return {s.HardSecStyle, 20 * s.HardSecLongF, -20 * s.HardSecLongB, 6 * s.HardSecBold};
    }
    return {};
}

TenthPoint HandTip(Hand hand, const civil::SystemTime& t, bool everySecond, const std::array<TenthPoint, 60>& scale) {
    int index = 0;
    double fraction = 0;
    switch (hand) {
    case Hand::Hour:
        // The hour hand passes one scale point every 12 minutes: 3:30:00 gives index 17 and
        // fraction 360 / 720 = 0.5.
        index = (t.wHour % 12) * 5 + t.wMinute / 12;
        fraction = ((t.wMinute % 12) * 60 + t.wSecond) / 720.0;
        break;
    case Hand::Minute:
        index = t.wMinute;
        fraction = t.wSecond / 60.0;
        break;
    case Hand::Second:
        index = t.wSecond;
        everySecond = false;
        break;
    }
    index = ((index % 60) + 60) % 60;
    const TenthPoint p = scale[index];
    if (!everySecond) return p;
    // The point after 59 is 0, so the last step of a turn closes the circle.
    const TenthPoint q = scale[(index + 1) % 60];
    return {p.x + RoundHalfAway((q.x - p.x) * fraction), p.y + RoundHalfAway((q.y - p.y) * fraction)};
}

}  // namespace face
