// Anti-aliased filling of one polygon with one colour straight into a
// premultiplied image, for the hands, which are filled every second. Each
// pixel's coverage is the exact area of the pixel inside the polygon (signed
// areas accumulated edge by edge, then summed along the row), so a pixel wholly
// inside takes the colour and a pixel wholly outside is not touched. The
// general-purpose painter takes several times longer for the same hand, most
// of it in setting up a path fill for a few hundred pixels.
#pragma once

#include <QImage>
#include <QPolygonF>
#include <QRect>
#include <QRgb>

namespace face {

// Blends `colour` (unpremultiplied, its alpha the fill's opacity) over
// `image` (ARGB32 premultiplied) within `polygon` (device coordinates, any
// number of points, closed implicitly), as source-over with each pixel's
// coverage; parts covered twice count once. Returns the pixels that may have
// changed (empty when nothing was drawn).
QRect FillPolygon(QImage& image, const QPolygonF& polygon, QRgb colour);
// The same for a hand with its shadow: the polygon moved by `shadowOffset`
// (whole pixels) filled with `shadow`, then the polygon itself with
// `colour`. The coverage is worked out once for both.
QRect FillPolygonWithShadow(QImage& image, const QPolygonF& polygon, QRgb colour, QRgb shadow, QPoint shadowOffset);

}  // namespace face
