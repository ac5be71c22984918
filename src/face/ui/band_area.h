// The pixels a per-second paint touches, kept as one span of columns for
// each band of a few rows. A hand at an angle crosses a small part of its
// bounding box; restoring, blending and uploading only the bands' spans
// touches a fraction of the memory the box would (each second this memory
// is cold, so its size is most of the paint's cost).
#pragma once

#include "face/hand_outline.h"

#include <QRect>
#include <QRegion>
#include <vector>

namespace face {

class BandArea {
public:
    static constexpr int kBandRows = 8;

    BandArea() = default;
    // An empty area within an image of `size`; everything added is cut to it.
    explicit BandArea(QSize size);

    bool IsEmpty() const;
    void Clear();
    void AddRect(const QRect& rect);
    // The pixels `points` (a closed outline, or a line of two points) may
    // touch when drawn shifted by (dx, dy), with `margin` pixels around them
    // for antialiased edges and pens.
    void AddOutline(const std::vector<PointF>& points, double dx, double dy, double margin);
    void Unite(const BandArea& other);

    // One rectangle for each run of bands with the same span.
    QRegion ToRegion() const;

private:
    struct Span {
        int left, right;  // columns left..right-1; empty when right <= left
    };
    void AddSpan(int band, int left, int right);

    QSize size_;
    std::vector<Span> spans_;
};

}  // namespace face
