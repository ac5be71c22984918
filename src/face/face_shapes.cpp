/*
 * Computes the dial outlines as integer boxes and corner points. ArtDialShape goes through
 * DialShapeBox, while ArtHole picks its shapes itself, because its hole depends on both the art
 * style and the dial style. Nothing is stored between calls.
 */
#include "face/face_shapes.h"

#include <algorithm>

namespace face {

namespace {
// 1 - 1/sqrt(2): how far the octagon's corners are cut in from its box.
constexpr double kOctagonCut = 0.2928932190170318;
}

std::array<IntPoint, 9> OctagonPoints(int l, int t, int r, int b) {
    // On a square box the eight sides come out nearly equal: a width of 100 gives cx = 29, a top
    // edge of 42 and slanted sides of about 41.
    const int cx = static_cast<int>((r - l) * kOctagonCut);
    const int cy = static_cast<int>((b - t) * kOctagonCut);
    return {{{l, t + cy}, {l + cx, t}, {r - cx, t}, {r, t + cy}, {r, b - cy}, {r - cx, b}, {l + cx, b}, {l, b - cy},
             {l, t + cy}}};
}

ShapeBox DialShapeBox(int style, int l, int t, int r, int b, int corner) {
    if (style == 2) return {ShapeKind::Ellipse, l, t, r, b, 0, 0};
    if (style == 3) return {ShapeKind::Octagon, l, t, r, b, 0, 0};
    return {corner > 0 ? ShapeKind::RoundRect : ShapeKind::Rect, l, t, r, b, corner, corner};
}

ShapeBox HitShape(int style, int w, int h) {
    // The window rectangle grown by 5 on every side, placed at (-5, -5).
    const int gw = w + 10, gh = h + 10;
    if (style == 2) return {ShapeKind::Ellipse, -5, -5, gw + 1, gh + 1, 0, 0};
    if (style == 3) return {ShapeKind::Octagon, -5, -5, gw, gh, 0, 0};
    return {ShapeKind::RoundRect, -5, -5, gw + 1, gh + 1, 11, 11};
}

ArtHoleShape ArtHole(int colorArtStyle, int style, int W, int H, int colorArt) {
    const int r = std::min(W, H) / 2;
    const int e = r - 1;
    const int e5 = e / 5;
    // Halfway between half the width and the short side's radius: W = 300 and H = 200 give e = 99
    // and f = 124, a wide ellipse; on a square face it is nearly a circle.
    const int f = (W / 2 + e) / 2;
    const bool keepScale = (colorArt & 2) != 0;
    const ShapeBox ellipse1{ShapeKind::Ellipse, -f, -e, f + 1, r, 0, 0};
    ArtHoleShape hole;
    switch (colorArtStyle) {
    case 0:
        if (!keepScale) hole.outer = {ShapeKind::Ellipse, -e, -e, r, r, 0, 0};
        break;
    case 1:
        if (!keepScale) hole.outer = ellipse1;
        break;
    case 2:
    case 3: {
        // Style 2 also draws the hole in from the sides: at 200 x 200, e5 = 19 and g = 12, so it
        // spans -88 to 88, while style 3 keeps the full width.
        const int g = colorArtStyle == 2 ? 2 * e5 / 3 : 0;
        const int corner = colorArtStyle == 2 ? e5 : 0;
        const int l = g - W / 2, t = e5 - H / 2, rr = W - g - W / 2, b = H - H / 2 - e5;
        if (style == 2)
            hole.outer = {ShapeKind::Ellipse, l, t, rr, b, 0, 0};
        else if (style == 3)
            hole.outer = {ShapeKind::Octagon, l, t, rr, b, 0, 0};
        else
            hole.outer = {corner > 0 ? ShapeKind::RoundRect : ShapeKind::Rect, l, t, rr + 1, b + 1, corner, corner};
        // Taking the ellipse out of the hole lets the art cover the middle again.
        if (!keepScale) {
            hole.minusInner = true;
            hole.inner = ellipse1;
        }
        break;
    }
    default: break;
    }
    return hole;
}

// Using W - W / 2 keeps the odd pixel on the right: W = 201 gives -97 to 98.
ShapeBox ArtInnerBox(int W, int H) { return {ShapeKind::Rect, 3 - W / 2, 1 - H / 2, W - W / 2 - 3, H - H / 2 - 1, 0, 0}; }

ShapeBox ArtDialShape(int style, int W, int H) {
    return DialShapeBox(style, 1 - W / 2, 1 - H / 2, W - W / 2 + 1, H - H / 2 + 1, 22);
}

}  // namespace face
