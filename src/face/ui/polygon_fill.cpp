#include "face/ui/polygon_fill.h"

#include "face/ui/byte_mul.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace face {

namespace {

// One edge of the polygon in box coordinates (x >= 0), walked a row at a
// time from its top down.
struct EdgeWalk {
    double x = 0;     // where the edge is at the top of the next row it crosses
    double dxdy = 0;
    double y0 = 0, y1 = 0;
    float dir = 1;    // +1 for an edge going down, -1 going up
    int yFirst = 0, yEnd = 0;  // the rows it crosses
};

// Area accumulation for one row of the box at a time: one cell a pixel plus
// a spare column, and the range of cells the row's edges touched so that
// only those are summed and cleared again. A row's cells stay in the nearest
// cache while it is built; a grid for the whole box would not.
struct RowAccumulator {
    int width = 0;
    std::vector<float> cells;
    int first = 0, last = -1;

    void Reset(int w) {
        width = w + 2;
        if (cells.size() < size_t(width)) cells.assign(size_t(width), 0.0f);
        first = width;
        last = -1;
    }
    void Add(int x, float v) {
        x = std::clamp(x, 0, width - 1);
        cells[size_t(x)] += v;
        first = std::min(first, x);
        last = std::max(last, x);
    }

    // The part of an edge within row y: the signed area it leaves to its
    // right goes into the cells it passes and the one after, so that a
    // running sum along the row gives the coverage.
    void Edge(EdgeWalk& e, int y) {
        const double top = std::max(double(y), e.y0), bottom = std::min(double(y + 1), e.y1);
        const double dy = bottom - top;
        const double xNext = e.x + e.dxdy * dy;
        const float d = float(dy) * e.dir;
        const double left = std::min(e.x, xNext), right = std::max(e.x, xNext);
        const int l = int(std::floor(left));
        const int r = int(std::ceil(right));
        if (r <= l + 1) {
            // Within one pixel column: split by the mean x.
            const float m = float(0.5 * (e.x + xNext) - l);
            Add(l, d - d * m);
            Add(l + 1, d * m);
        } else {
            const double s = 1.0 / (right - left);
            const double lf = left - l;
            const double a0 = 0.5 * s * (1 - lf) * (1 - lf);
            const double rf = right - r + 1;
            const double am = 0.5 * s * rf * rf;
            Add(l, float(d * a0));
            if (r == l + 2) {
                Add(l + 1, float(d * (1 - a0 - am)));
            } else {
                const double a1 = s * (1.5 - lf);
                Add(l + 1, float(d * (a1 - a0)));
                for (int xi = l + 2; xi < r - 1; ++xi) Add(xi, float(d * s));
                const double a2 = a1 + (r - l - 3) * s;
                Add(r - 1, float(d * (1 - a2 - am)));
            }
            Add(r, float(d * am));
        }
        e.x = xNext;
    }
};

// Prepares the walk of the edge from (x0, y0) to (x1, y1) over rows
// 0..height-1; false for a level edge, which covers nothing.
bool StartEdge(EdgeWalk& e, double x0, double y0, double x1, double y1, int height) {
    if (y0 == y1) return false;
    e.dir = 1.0f;
    if (y0 > y1) {
        std::swap(x0, x1);
        std::swap(y0, y1);
        e.dir = -1.0f;
    }
    e.dxdy = (x1 - x0) / (y1 - y0);
    e.x = x0;
    e.y0 = y0;
    e.y1 = y1;
    e.yFirst = std::max(0, int(std::floor(y0)));
    e.yEnd = std::min(height, int(std::ceil(y1)));
    if (y0 < e.yFirst) e.x += (e.yFirst - y0) * e.dxdy;
    return e.yFirst < e.yEnd;
}


// A run of pixels of one row with the same coverage (0..1 and more for
// parts covered twice), in device coordinates.
struct CoverageSpan {
    int y, from, to;
    float coverage;
};

// The polygon's coverage of rows rowFirst..rowEnd-1 as spans, in row order.
void CoverageSpans(const QPolygonF& polygon, int rowFirst, int rowEnd, std::vector<CoverageSpan>& spans) {
    spans.clear();
    const QRect box = polygon.boundingRect().toAlignedRect().adjusted(-1, -1, 1, 1);
    const int top = std::max(box.top(), rowFirst), height = std::min(box.bottom() + 1, rowEnd) - top;
    if (height <= 0) return;
    // The box reaches as far left as the polygon so that every edge keeps
    // x >= 0; rows outside are not accumulated.
    const double ox = box.left(), oy = top;
    thread_local std::vector<EdgeWalk> edges;
    edges.clear();
    for (qsizetype i = 0; i < polygon.size(); ++i) {
        const QPointF a = polygon[i], b = polygon[(i + 1) % polygon.size()];
        EdgeWalk e;
        if (StartEdge(e, a.x() - ox, a.y() - oy, b.x() - ox, b.y() - oy, height)) edges.push_back(e);
    }
    thread_local RowAccumulator acc;
    for (int y = 0; y < height; ++y) {
        // The edges in the polygon's order, so that each cell sums them as a
        // walk of one edge after the other over the whole box would.
        acc.Reset(box.width());
        for (EdgeWalk& e : edges)
            if (y >= e.yFirst && y < e.yEnd) acc.Edge(e, y);
        const int first = acc.first, last = acc.last;
        float* cells = acc.cells.data();
        float sum = 0;
        for (int x = first; x <= last;) {
            sum += cells[x];
            cells[x] = 0;
            // Cells no edge touched keep the coverage: a span of one blend.
            int end = x + 1;
            while (end <= last && cells[end] == 0.0f) ++end;
            const float coverage = std::fabs(sum);
            if (coverage > 0.0f) spans.push_back({top + y, box.left() + x, box.left() + end, coverage});
            x = end;
        }
    }
}

// Blends `colour` (its alpha the fill's opacity) over the spans moved by
// (dx, dy), each with its coverage, as far as they lie in the image.
QRect BlendSpans(QImage& image, const std::vector<CoverageSpan>& spans, int dx, int dy, QRgb colour) {
    const quint32 opaque = qRgb(qRed(colour), qGreen(colour), qBlue(colour)) | 0xff000000u;
    const auto alpha = quint32(qAlpha(colour));
    // Pixels wholly inside, most of a hand, share one source and one factor.
    const quint32 fullSource = ByteMul(opaque, alpha), fullKeep = 255 - alpha;
    const float alphaF = float(alpha);
    const int width = image.width(), height = image.height();
    uchar* const bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    int left = width, right = -1, top = height, bottom = -1;
    for (const CoverageSpan& span : spans) {
        const int y = span.y + dy;
        const int from = std::max(span.from + dx, 0), to = std::min(span.to + dx, width);
        if (y < 0 || y >= height || from >= to) continue;
        left = std::min(left, from);
        right = std::max(right, to - 1);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
        auto* row = reinterpret_cast<quint32*>(bits + stride * y);
        if (span.coverage >= 1.0f) {
            BlendSpan(row + from, to - from, fullSource, fullKeep);
            continue;
        }
        const auto a = quint32(span.coverage * alphaF + 0.5f);
        if (a != 0) BlendSpan(row + from, to - from, ByteMul(opaque, a), 255 - a);
    }
    return right < left ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

bool Fillable(const QImage& image, const QPolygonF& polygon) {
    return polygon.size() >= 3 && image.format() == QImage::Format_ARGB32_Premultiplied;
}

}  // namespace

QRect FillPolygon(QImage& image, const QPolygonF& polygon, QRgb colour) {
    if (!Fillable(image, polygon) || qAlpha(colour) == 0) return {};
    thread_local std::vector<CoverageSpan> spans;
    CoverageSpans(polygon, 0, image.height(), spans);
    return BlendSpans(image, spans, 0, 0, colour);
}

QRect FillPolygonWithShadow(QImage& image, const QPolygonF& polygon, QRgb colour, QRgb shadow, QPoint shadowOffset) {
    if (!Fillable(image, polygon)) return {};
    // One coverage for both: the shadow is the same outline moved by whole
    // pixels. Rows of the polygon above or below the image may cast their
    // shadow into it.
    thread_local std::vector<CoverageSpan> spans;
    CoverageSpans(polygon, std::min(0, -shadowOffset.y()), image.height() - std::min(0, shadowOffset.y()), spans);
    QRect touched;
    if (qAlpha(shadow) != 0) touched |= BlendSpans(image, spans, shadowOffset.x(), shadowOffset.y(), shadow);
    if (qAlpha(colour) != 0) touched |= BlendSpans(image, spans, 0, 0, colour);
    return touched;
}

}  // namespace face
