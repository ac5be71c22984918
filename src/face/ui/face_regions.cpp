/*
 * Turns shape boxes into Qt painter paths and pixel regions. The art hole and rim are built by
 * subtracting and intersecting the paths ShapePath returns, and ShapeRegion borrows such a path
 * for rounded rectangles. No state is kept between calls.
 */
#include "face/ui/face_regions.h"

#include <QPolygon>

namespace face {

namespace {
QRectF BoxRect(const ShapeBox& b) { return QRectF(b.l, b.t, b.r - b.l, b.b - b.t); }

QPolygon OctagonPolygon(const ShapeBox& b) {
    QPolygon poly;
    for (const IntPoint& p : OctagonPoints(b.l, b.t, b.r, b.b)) poly << QPoint(p.x, p.y);
    return poly;
}
}  // namespace

QPainterPath ShapePath(const ShapeBox& box) {
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    switch (box.kind) {
    case ShapeKind::None: break;
    case ShapeKind::Rect: path.addRect(BoxRect(box)); break;
    // The box holds whole corner sizes while Qt takes radii: a cornerW of 20 gives an x radius of
    // 10.
    case ShapeKind::RoundRect: path.addRoundedRect(BoxRect(box), box.cornerW / 2.0, box.cornerH / 2.0); break;
    case ShapeKind::Ellipse: path.addEllipse(BoxRect(box)); break;
    case ShapeKind::Octagon: path.addPolygon(QPolygonF(OctagonPolygon(box))); path.closeSubpath(); break;
    }
    return path;
}

QRegion ShapeRegion(const ShapeBox& box) {
    // QRect takes a width and height, so l = 0 and r = 10 cover pixels 0 to 9.
    const QRect rect(box.l, box.t, box.r - box.l, box.b - box.t);
    switch (box.kind) {
    case ShapeKind::None: return {};
    case ShapeKind::Rect: return QRegion(rect);
    case ShapeKind::Ellipse: return QRegion(rect, QRegion::Ellipse);
    case ShapeKind::Octagon: return QRegion(OctagonPolygon(box), Qt::WindingFill);
    // The curves are flattened to a polygon, whose points are then rounded to whole pixels.
    case ShapeKind::RoundRect: return QRegion(ShapePath(box).toFillPolygon().toPolygon(), Qt::WindingFill);
    }
    return {};
}

QRegion BuildHitRegion(int style, int w, int h) { return ShapeRegion(HitShape(style, w, h)); }

QPainterPath ArtHolePath(int colorArtStyle, int style, int W, int H, int colorArt) {
    const ArtHoleShape hole = ArtHole(colorArtStyle, style, W, H, colorArt);
    if (hole.none()) return {};
    QPainterPath path = ShapePath(hole.outer);
    // Cutting out the inner shape leaves a ring-shaped hole, so the rim keeps its middle.
    if (hole.minusInner) path = path.subtracted(ShapePath(hole.inner));
    return path;
}

std::array<QPainterPath, 3> BuildArtRegions(int style, int colorArtStyle, int colorArt, int W, int H) {
    QPainterPath rim = ShapePath(ArtInnerBox(W, H));
    const QPainterPath hole = ArtHolePath(colorArtStyle, style, W, H, colorArt);
    if (!hole.isEmpty()) rim = rim.subtracted(hole);
    rim = rim.intersected(ShapePath(ArtDialShape(style, W, H)));
    // The copies are shifted after the clip, so they can reach one pixel past the dial shape.
    return {rim, rim.translated(-1, 0), rim.translated(1, 0)};
}

}  // namespace face
