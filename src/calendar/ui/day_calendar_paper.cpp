// Day calendar paper tiles. Each paper is a base colour moved a few levels up
// and down by smooth, periodic value noise (the cloudy formation of paper
// pulp), with fine grain on top and, for the fibred papers, thin curved
// fibres drawn faintly across the sheet. All noise repeats with the tile, and
// fibres that cross an edge are drawn again on the other side, so no seam
// shows when the tile repeats. A fixed seed per paper keeps every run alike.
#include "calendar/ui/day_calendar_paper.h"

#include <QPainter>
#include <QPainterPath>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

constexpr int kTile = 128;

// A small generator of our own, so that the papers look the same everywhere.
struct Random {
    std::uint64_t state;
    explicit Random(std::uint64_t seed) : state(seed * 0x9E3779B97F4A7C15ULL + 1) {}
    std::uint32_t Next() {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return static_cast<std::uint32_t>(state >> 16);
    }
    double Unit() { return (Next() & 0xFFFFFF) / double(0x1000000); }            // 0..1
    double Signed() { return Unit() * 2.0 - 1.0; }                               // -1..1
};

// Periodic value noise over the tile: a lattice of `cells` x `cells` random
// values, smoothly interpolated; -1..1.
std::vector<float> Noise(Random& r, int cells) {
    std::vector<float> lattice(static_cast<std::size_t>(cells * cells));
    for (float& v : lattice) v = static_cast<float>(r.Signed());
    std::vector<float> out(kTile * kTile);
    const double scale = double(cells) / kTile;
    for (int y = 0; y < kTile; ++y) {
        const double fy = y * scale;
        const int y0 = static_cast<int>(fy) % cells, y1 = (y0 + 1) % cells;
        double ty = fy - std::floor(fy);
        ty = ty * ty * (3 - 2 * ty);
        for (int x = 0; x < kTile; ++x) {
            const double fx = x * scale;
            const int x0 = static_cast<int>(fx) % cells, x1 = (x0 + 1) % cells;
            double tx = fx - std::floor(fx);
            tx = tx * tx * (3 - 2 * tx);
            const double a = lattice[y0 * cells + x0] + (lattice[y0 * cells + x1] - lattice[y0 * cells + x0]) * tx;
            const double b = lattice[y1 * cells + x0] + (lattice[y1 * cells + x1] - lattice[y1 * cells + x0]) * tx;
            out[static_cast<std::size_t>(y * kTile + x)] = static_cast<float>(a + (b - a) * ty);
        }
    }
    return out;
}

struct Paper {
    QColor base;
    double cloud;      // levels of the large, soft formation
    double mottle;     // levels of the middle-sized blotches
    double grain;      // levels of the fine grain
    int fibres;        // number of fibres
    QColor fibre;      // their colour (alpha included)
    int specks;        // dark or coloured flecks
    QColor speck;
    int laid;          // spacing of laid lines (0: none)
    int linen;         // spacing of woven threads (0: none)
};

// The papers of patterns 2..9.
const std::array<Paper, 8> kPapers = {{
    {QColor(250, 247, 238), 5, 3, 1.5, 60, QColor(255, 255, 255, 150), 0, {}, 0, 0},          // white washi
    {QColor(247, 239, 216), 4, 3, 2.5, 0, {}, 6, QColor(170, 140, 90, 90), 0, 0},             // cream
    {QColor(224, 203, 168), 6, 5, 3.0, 25, QColor(190, 160, 115, 70), 30, QColor(120, 90, 55, 110), 0, 0},  // kraft
    {QColor(229, 233, 236), 3, 2, 1.5, 0, {}, 0, {}, 0, 4},                                    // linen
    {QColor(251, 233, 236), 5, 3, 1.5, 55, QColor(255, 250, 252, 160), 0, {}, 0, 0},          // pink washi
    {QColor(233, 241, 223), 5, 3, 1.5, 55, QColor(250, 255, 245, 150), 0, {}, 0, 0},          // green washi
    {QColor(250, 244, 222), 3, 2, 1.5, 0, {}, 0, {}, 4, 0},                                    // laid
    {QColor(231, 229, 222), 4, 4, 3.0, 10, QColor(200, 195, 185, 90), 70, QColor(90, 90, 100, 120), 0, 0},  // recycled
}};

int Clamp255(double v) { return v < 0 ? 0 : v > 255 ? 255 : static_cast<int>(std::lround(v)); }

// Draws `draw` at the tile and at its eight neighbours, so that what crosses
// an edge comes back on the other side.
template <typename F>
void Wrapped(QPainter& p, F draw) {
    for (int dy = -kTile; dy <= kTile; dy += kTile)
        for (int dx = -kTile; dx <= kTile; dx += kTile) {
            p.save();
            p.translate(dx, dy);
            draw(p);
            p.restore();
        }
}

QImage MakePaper(const Paper& paper, std::uint64_t seed) {
    Random r(seed);
    const std::vector<float> cloud = Noise(r, 4);
    const std::vector<float> mottle = Noise(r, 16);
    const std::vector<float> grain = Noise(r, 64);
    QImage img(kTile, kTile, QImage::Format_RGB32);
    for (int y = 0; y < kTile; ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < kTile; ++x) {
            const std::size_t i = static_cast<std::size_t>(y * kTile + x);
            double shade = cloud[i] * paper.cloud + mottle[i] * paper.mottle + grain[i] * paper.grain;
            shade += r.Signed() * paper.grain * 0.5;
            // Laid paper: fine horizontal wire lines and a chain line every 32 pixels.
            if (paper.laid && y % paper.laid == 0) shade -= 3;
            if (paper.laid && x % 32 == 0) shade -= 4;
            // Linen: threads crossing at right angles, slightly uneven.
            if (paper.linen) {
                const double across = std::sin(y * 2 * M_PI / paper.linen + mottle[i] * 0.8);
                const double down = std::sin(x * 2 * M_PI / paper.linen + grain[i] * 0.8);
                shade += (across + down) * 2.2;
            }
            const QColor& b = paper.base;
            line[x] = qRgb(Clamp255(b.red() + shade), Clamp255(b.green() + shade), Clamp255(b.blue() + shade * 1.1));
        }
    }
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    for (int f = 0; f < paper.fibres; ++f) {
        // A fibre: a gently bent curve 10-40 pixels long at any angle.
        const double x = r.Unit() * kTile, y = r.Unit() * kTile;
        const double angle = r.Unit() * 2 * M_PI, length = 10 + r.Unit() * 30;
        const double bend = r.Signed() * length * 0.4;
        const double ex = x + std::cos(angle) * length, ey = y + std::sin(angle) * length;
        const double mx = (x + ex) / 2 - std::sin(angle) * bend, my = (y + ey) / 2 + std::cos(angle) * bend;
        QPainterPath path(QPointF(x, y));
        path.quadTo(QPointF(mx, my), QPointF(ex, ey));
        QColor c = paper.fibre;
        c.setAlpha(static_cast<int>(c.alpha() * (0.5 + r.Unit() * 0.5)));
        const double width = 0.5 + r.Unit() * 0.9;
        Wrapped(p, [&](QPainter& q) {
            q.setPen(QPen(c, width, Qt::SolidLine, Qt::RoundCap));
            q.drawPath(path);
        });
    }
    p.setPen(Qt::NoPen);
    for (int s = 0; s < paper.specks; ++s) {
        const QPointF at(r.Unit() * kTile, r.Unit() * kTile);
        const double radius = 0.4 + r.Unit() * 0.8;
        const double squash = 0.6 + 0.4 * r.Unit();
        QColor c = paper.speck;
        c.setAlpha(static_cast<int>(c.alpha() * (0.4 + r.Unit() * 0.6)));
        Wrapped(p, [&](QPainter& q) {
            q.setBrush(c);
            q.drawEllipse(at, radius, radius * squash);
        });
    }
    return img;
}

}  // namespace

const QImage& DayCalendarPatternTile(int pattern) {
    static std::array<QImage, 10> tiles;
    static const QImage none;
    if (pattern < 1 || pattern > 9) return none;
    QImage& tile = tiles[static_cast<std::size_t>(pattern)];
    if (tile.isNull()) {
        if (pattern == 1) tile = QImage(QStringLiteral(":/patbmp8.png")).convertToFormat(QImage::Format_RGB32);
        if (tile.isNull()) tile = MakePaper(kPapers[static_cast<std::size_t>(pattern == 1 ? 0 : pattern - 2)],
                                            static_cast<std::uint64_t>(pattern));
    }
    return tile;
}

QBrush DayCalendarBackgroundBrush(int pattern, QColor solid) {
    const QImage& tile = DayCalendarPatternTile(pattern);
    if (tile.isNull()) return QBrush(solid);
    return QBrush(tile);
}
