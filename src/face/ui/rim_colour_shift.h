// The colour-art rim's change from one second's colour to the next, in
// place in the shown rim buffer.
//
// Each rim pixel is the share of the face below it plus the colour's share
// by the pixel's coverage (`AddColourOverRuns`); within a run both shares
// are exact per channel and never carry. So moving a pixel from one colour
// to the next is one addition of the difference of the two shares, the same
// for the whole run, and a run whose share did not change (the colour moves
// by about one step a second, which often leaves a share as it was) is not
// touched at all. That reads and writes only the rim buffer, instead of
// reading the face's share from a second buffer, and only where the colour
// shows a change.
//
// Where the text layer lies over the rim (the text that needs its outline),
// the pixels it covers fully never change with the colour, and the ones it
// covers in part are blended again from the face's share and the new colour.
#pragma once

#include "face/ui/face_drawing.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRgb>
#include <QSize>
#include <vector>

namespace face {

// A part of one art run, in the order of the runs.
struct RimPiece {
    int offset;  // pixel index of the piece's first pixel in the image
    int length;
    int alpha;   // the run's coverage
    // Pixel index of the first pixel in the text layer's image for pixels the
    // text covers in part; -1 for rim pixels without text over them.
    int layerOffset;
};

// The runs of an image of `size` split as the text layer laid over them
// (null: no text over the rim) divides them; pixels the text covers fully
// are left out. `centre` is the device position of the face's centre.
std::vector<RimPiece> RimPieces(const std::vector<ArtRun>& runs, QSize size, const TextLayer* text, QPoint centre);

// Moves the rim's pixels in `image` from the opaque colour `from` to `to`:
// every piece whose share changed, the text's pieces blended again over the
// face's share in `under` (as KeepUnderRuns keeps it) and the new colour.
// Pixels that were turned see-through as opaque black (`keyOutBlack`) count
// as that black. Returns the bounds of what changed (empty when nothing did).
QRect ShiftRimColour(QImage& image, const QImage& under, const std::vector<RimPiece>& pieces, QRgb from, QRgb to,
                     bool keyOutBlack, const TextLayer* text);

}  // namespace face
