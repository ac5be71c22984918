/*
 * Collects the area of a paint as one column span per band of rows, then turns it into a region.
 * Rectangles, outlines and other areas all pass through the same span routine, which cuts them to
 * the image and widens the band's span. The result may cover too much but does not lose pixels
 * inside the image: two distant pieces in one band also take in the gap between them.
 */
#include "face/ui/band_area.h"

#include <algorithm>
#include <cmath>

namespace face {

// Rounds up, so a height of 100 gives 13 bands, the last holding 4 rows.
BandArea::BandArea(QSize size)
    : size_(size), spans_(size_t(std::max(0, (size.height() + kBandRows - 1) / kBandRows)), Span{0, 0}) {}

bool BandArea::IsEmpty() const {
    return std::none_of(spans_.begin(), spans_.end(), [](const Span& s) { return s.right > s.left; });
}

void BandArea::Clear() { std::fill(spans_.begin(), spans_.end(), Span{0, 0}); }

void BandArea::AddSpan(int band, int left, int right) {
    left = std::max(left, 0);
    right = std::min(right, size_.width());
    if (band < 0 || band >= int(spans_.size()) || right <= left) return;
    Span& s = spans_[size_t(band)];
    // An empty span is replaced, not widened; otherwise its 0 would drag the left edge to column
    // 0.
    if (s.right <= s.left) s = {left, right};
    else s = {std::min(s.left, left), std::max(s.right, right)};
}

void BandArea::AddRect(const QRect& rect) {
    const QRect r = rect & QRect(QPoint(0, 0), size_);
    if (r.isEmpty()) return;
    for (int band = r.top() / kBandRows; band <= r.bottom() / kBandRows; ++band)
        AddSpan(band, r.left(), r.right() + 1);
}

void BandArea::AddOutline(const std::vector<PointF>& points, double dx, double dy, double margin) {
    if (points.empty() || spans_.empty()) return;
    double top = points[0].y, bottom = top;
    for (const PointF& p : points) {
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    top += dy - margin;
    bottom += dy + margin;
    const int firstBand = std::max(0, int(std::floor(top)) / kBandRows);
    const int lastBand = std::min(int(spans_.size()) - 1, int(std::floor(bottom)) / kBandRows);
    const size_t n = points.size();
    for (int band = firstBand; band <= lastBand; ++band) {
        // The outline within the band's rows and the margin above and below
        // reaches no further left or right than its edges cut to those rows.
        const double slabTop = band * kBandRows - margin, slabBottom = (band + 1) * kBandRows + margin;
        // Stays inverted when no edge meets the band, and then nothing is added.
        double left = 1e300, right = -1e300;
        for (size_t i = 0; i < n; ++i) {
            const PointF a{points[i].x + dx, points[i].y + dy};
            // The last point joins the first; a line of two points is just walked twice.
            const PointF b{points[(i + 1) % n].x + dx, points[(i + 1) % n].y + dy};
            if (std::max(a.y, b.y) < slabTop || std::min(a.y, b.y) > slabBottom) continue;
            double t0 = 0, t1 = 1;
            // A level edge keeps its whole length, which also avoids dividing by zero. An edge
            // from (0, 0) to (100, 40), cut to rows 8 to 16 with no margin, gives t = 0.2 to 0.4
            // and columns 20 to 40.
            if (a.y != b.y) {
                t0 = (slabTop - a.y) / (b.y - a.y);
                t1 = (slabBottom - a.y) / (b.y - a.y);
                if (t0 > t1) std::swap(t0, t1);
                t0 = std::max(t0, 0.0);
                t1 = std::min(t1, 1.0);
            }
            for (const double t : {t0, t1}) {
                const double x = a.x + (b.x - a.x) * t;
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
        if (left <= right) AddSpan(band, int(std::floor(left - margin)), int(std::ceil(right + margin)));
    }
}

void BandArea::Unite(const BandArea& other) {
    // Areas with a different number of bands are ignored, as their bands would not correspond.
    if (other.spans_.size() != spans_.size()) return;
    for (size_t i = 0; i < spans_.size(); ++i)
        if (other.spans_[i].right > other.spans_[i].left) AddSpan(int(i), other.spans_[i].left, other.spans_[i].right);
}

QRegion BandArea::ToRegion() const {
    std::vector<QRect> rects;
    for (size_t i = 0; i < spans_.size();) {
        const Span s = spans_[i];
        size_t end = i + 1;
        while (end < spans_.size() && spans_[end].left == s.left && spans_[end].right == s.right) ++end;
        if (s.right > s.left) {
            // The last band may reach past the image, so its rectangle is cut to the height.
            const int top = int(i) * kBandRows, bottom = std::min(int(end) * kBandRows, size_.height());
            rects.emplace_back(s.left, top, s.right - s.left, bottom - top);
        }
        i = end;
    }
    QRegion region;
    // The rectangles lie in bands from top to bottom and do not overlap.
    region.setRects(rects.data(), int(rects.size()));
    return region;
}

}  // namespace face
