#include "face/ui/polygon_fill.h"

#include "face/ui/byte_mul.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace face {

namespace {

// Area accumulation over a box of the image: one cell a pixel plus a spare
// column, and the range of cells each row touched so that only those are
// summed and cleared again.
struct Accumulator {
    int width = 0, height = 0;
    std::vector<float> cells;
    std::vector<int> rowFirst, rowLast;

    void Reset(int w, int h) {
        width = w + 2;
        height = h;
        if (cells.size() < size_t(width) * size_t(height)) cells.assign(size_t(width) * size_t(height), 0.0f);
        rowFirst.assign(size_t(h), width);
        rowLast.assign(size_t(h), -1);
    }
    void Add(int y, int x, float v) {
        x = std::clamp(x, 0, width - 1);
        cells[size_t(y) * size_t(width) + size_t(x)] += v;
        rowFirst[size_t(y)] = std::min(rowFirst[size_t(y)], x);
        rowLast[size_t(y)] = std::max(rowLast[size_t(y)], x);
    }

    // One edge in box coordinates (x >= 0): for each row it crosses, the
    // signed area it leaves to its right goes into the cells it passes and
    // the one after, so that a running sum along the row gives the coverage.
    void Edge(double x0, double y0, double x1, double y1) {
        if (y0 == y1) return;
        float dir = 1.0f;
        if (y0 > y1) {
            std::swap(x0, x1);
            std::swap(y0, y1);
            dir = -1.0f;
        }
        const double dxdy = (x1 - x0) / (y1 - y0);
        double x = x0;
        const int yFirst = std::max(0, int(std::floor(y0)));
        const int yEnd = std::min(height, int(std::ceil(y1)));
        if (y0 < yFirst) x += (yFirst - y0) * dxdy;
        for (int y = yFirst; y < yEnd; ++y) {
            const double top = std::max(double(y), y0), bottom = std::min(double(y + 1), y1);
            const double dy = bottom - top;
            const double xNext = x + dxdy * dy;
            const float d = float(dy) * dir;
            const double left = std::min(x, xNext), right = std::max(x, xNext);
            const int l = int(std::floor(left));
            const int r = int(std::ceil(right));
            if (r <= l + 1) {
                // Within one pixel column: split by the mean x.
                const float m = float(0.5 * (x + xNext) - l);
                Add(y, l, d - d * m);
                Add(y, l + 1, d * m);
            } else {
                const double s = 1.0 / (right - left);
                const double lf = left - l;
                const double a0 = 0.5 * s * (1 - lf) * (1 - lf);
                const double rf = right - r + 1;
                const double am = 0.5 * s * rf * rf;
                Add(y, l, float(d * a0));
                if (r == l + 2) {
                    Add(y, l + 1, float(d * (1 - a0 - am)));
                } else {
                    const double a1 = s * (1.5 - lf);
                    Add(y, l + 1, float(d * (a1 - a0)));
                    for (int xi = l + 2; xi < r - 1; ++xi) Add(y, xi, float(d * s));
                    const double a2 = a1 + (r - l - 3) * s;
                    Add(y, r - 1, float(d * (1 - a2 - am)));
                }
                Add(y, r, float(d * am));
            }
            x = xNext;
        }
    }
};

}  // namespace

QRect FillPolygon(QImage& image, const QPolygonF& polygon, QRgb colour) {
    if (polygon.size() < 3 || qAlpha(colour) == 0 || image.format() != QImage::Format_ARGB32_Premultiplied) return {};
    const QRect box = polygon.boundingRect().toAlignedRect().adjusted(-1, -1, 1, 1);
    const QRect clipped = box & image.rect();
    if (clipped.isEmpty()) return {};

    // The box reaches as far left as the polygon so that every edge keeps
    // x >= 0; rows outside the image are not accumulated.
    thread_local Accumulator acc;
    acc.Reset(box.width(), clipped.height());
    const double ox = box.left(), oy = clipped.top();
    for (qsizetype i = 0; i < polygon.size(); ++i) {
        const QPointF a = polygon[i], b = polygon[(i + 1) % polygon.size()];
        acc.Edge(a.x() - ox, a.y() - oy, b.x() - ox, b.y() - oy);
    }

    const quint32 opaque = qRgb(qRed(colour), qGreen(colour), qBlue(colour)) | 0xff000000u;
    const auto alpha = quint32(qAlpha(colour));
    // Pixels wholly inside, most of a hand, share one source and one factor.
    const quint32 fullSource = ByteMul(opaque, alpha), fullKeep = 255 - alpha;
    const float alphaF = float(alpha);
    const int imageWidth = image.width(), left = box.left();
    uchar* const bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    for (int y = 0; y < acc.height; ++y) {
        const int first = acc.rowFirst[size_t(y)], last = acc.rowLast[size_t(y)];
        if (last < first) continue;
        float* cells = acc.cells.data() + size_t(y) * size_t(acc.width);
        auto* row = reinterpret_cast<quint32*>(bits + stride * (qsizetype(oy) + y));
        float sum = 0;
        for (int x = first; x <= last;) {
            sum += cells[x];
            cells[x] = 0;
            // Cells no edge touched keep the coverage: a span of one blend.
            int end = x + 1;
            while (end <= last && cells[end] == 0.0f) ++end;
            const int from = std::max(left + x, 0), to = std::min(left + end, imageWidth);
            x = end;
            if (from >= to) continue;
            const float coverage = std::fabs(sum);
            if (coverage >= 1.0f) {
                BlendSpan(row + from, to - from, fullSource, fullKeep);
                continue;
            }
            const auto a = quint32(coverage * alphaF + 0.5f);
            if (a != 0) BlendSpan(row + from, to - from, ByteMul(opaque, a), 255 - a);
        }
    }
    return clipped;
}

}  // namespace face
