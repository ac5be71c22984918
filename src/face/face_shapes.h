// The outlines of the three dial shapes (rounded rectangle, ellipse, octagon)
// as plain boxes: the hit region of the clock window, the colour-art rim and
// its holes. The window code turns these into painter paths and regions.
#pragma once

#include <array>
#include <cstdint>

namespace face {

enum class ShapeKind { None, Rect, RoundRect, Ellipse, Octagon };

// A shape in a box from (l, t) to (r, b), right and bottom exclusive as in a
// pixel region; a rounded rectangle has corner ellipses of cornerW x cornerH.
struct ShapeBox {
    ShapeKind kind = ShapeKind::None;
    int l = 0, t = 0, r = 0, b = 0;
    int cornerW = 0, cornerH = 0;
    bool operator==(const ShapeBox&) const = default;
};

struct IntPoint {
    int x = 0, y = 0;
    bool operator==(const IntPoint&) const = default;
};

// The closed octagon of a box: eight corners and the first again.
std::array<IntPoint, 9> OctagonPoints(int l, int t, int r, int b);

// The dial shape of Style 1..3 in a box, with the rounded rectangle's corner
// size; other styles read as the rounded rectangle.
ShapeBox DialShapeBox(int style, int l, int t, int r, int b, int corner);

// Where the clock window takes the mouse, in client coordinates of a window
// of w x h pixels: the dial shape grown so that a pointer up to 5 pixels
// outside the drawn shape still counts as on the clock.
ShapeBox HitShape(int style, int w, int h);

// The part left unpainted by the colour art: an outer shape, less an inner
// ellipse when `minusInner` is set. kind None means no hole.
struct ArtHoleShape {
    ShapeBox outer;
    bool minusInner = false;
    ShapeBox inner;
    bool none() const { return outer.kind == ShapeKind::None; }
};
ArtHoleShape ArtHole(int colorArtStyle, int style, int W, int H, int colorArt);

// The box of the colour-art rim and the dial shape it is cut to, both in
// centre-origin coordinates of a drawing of W x H pixels.
ShapeBox ArtInnerBox(int W, int H);
ShapeBox ArtDialShape(int style, int W, int H);

}  // namespace face
