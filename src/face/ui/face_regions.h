// Painter paths and regions of the dial shapes: the hit region of the clock
// window, the colour-art rim with its holes, and the dial outline.
#pragma once

#include "face/face_shapes.h"

#include <QPainterPath>
#include <QRegion>
#include <array>

namespace face {

// The area of a shape box (right and bottom exclusive).
QPainterPath ShapePath(const ShapeBox& box);
// The pixel region of a shape box.
QRegion ShapeRegion(const ShapeBox& box);

// The hit region of a clock window of w x h pixels, in client coordinates.
QRegion BuildHitRegion(int style, int w, int h);

// The hole of the colour art, empty when there is none.
QPainterPath ArtHolePath(int colorArtStyle, int style, int W, int H, int colorArt);

// The colour-art region and its two copies shifted one pixel left and right,
// in centre-origin coordinates of a W x H drawing.
std::array<QPainterPath, 3> BuildArtRegions(int style, int colorArtStyle, int colorArt, int W, int H);

}  // namespace face
