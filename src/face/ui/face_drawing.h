// The drawing steps of the clock face on one buffer: the dial fill, border
// and gradient, the scale marks and numerals, the hands, and the digital
// text. The painter of the main clock window decides when each runs.
#pragma once

#include "face/face_geometry.h"
#include "face/face_shapes.h"
#include "face/ui/band_area.h"
#include "face/ui/face_fonts.h"
#include "platform/civil_time.h"
#include "store/app_settings.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRegion>
#include <QStaticText>
#include <array>
#include <vector>

namespace face {

// What every step of one paint shares.
struct FacePaint {
    const AppSettings& s;
    const FaceMetrics& m;
    std::array<QColor, 12> colours;  // entries 0..11, opaque
    int itemAlpha = 255;             // marks, numerals, hands and text: 255 - BlendAlpha
    // An outline that keeps the digital text readable under the colour art
    // (invalid: none; the text's own shadow setting applies).
    QColor textOutline;
    QColor Item(int entry) const {
        QColor c = colours[entry];
        c.setAlpha(itemAlpha);
        return c;
    }
};

FacePaint MakeFacePaint(const AppSettings& s, const FaceMetrics& m);

// Dial fill of the shape in the background colour, and the second
// background's radial gradient. The painter's origin is the top-left corner.
void FillDial(QPainter& p, const FacePaint& f);
// The background picture case: cut the area outside the dial shape to
// transparent and draw the grey border.
void CutOutsideDial(QPainter& p, const FacePaint& f);
void DrawDialBorder(QPainter& p, const FacePaint& f);

// The remaining steps draw with the origin at the centre of the face.
void DrawScales(QPainter& p, const FacePaint& f, const FaceFonts& fonts);
void DrawHourMinuteHands(QPainter& p, const FacePaint& f, const civil::SystemTime& t);
void DrawSecondHand(QPainter& p, const FacePaint& f, const civil::SystemTime& t);
// The outlines of the hands a per-second paint draws, worked out once for
// both the area it touches and the drawing: the hour and minute hands when
// they move every second, then the second hand, each as shown.
struct MovingHands {
    struct One {
        HandShape shape;
        int body, shadow;  // colour entries of the hand and its shadow
    };
    std::vector<One> hands;
};
MovingHands MovingHandsAt(const FacePaint& f, const civil::SystemTime& t, bool hourMinute);
// Adds to `area` the device pixels the hands may touch (hands, shadows and
// their antialiased edges) with the face's centre at `centre`, so that a
// paint can restore and compare only what the moving items covered.
void AddMovingHandsArea(BandArea& area, QPoint centre, const MovingHands& moving);
// The hands through a painter with the face's centre at its origin.
void DrawMovingHands(QPainter& p, const FacePaint& f, const MovingHands& moving);
// The hands straight into the image (ARGB32 premultiplied), without a
// painter, each with its shadow. `centre` is the device position of the
// face's centre. Returns false, having drawn nothing, when a hand is a line
// (the painter draws those).
bool DrawMovingHandsDirect(QImage& image, QPoint centre, const FacePaint& f, const MovingHands& moving);

// One prepared line of the digital text.
struct TextLine {
    QString text;
    QFont font;
    QStaticText layout;
    void Set(const QString& t, const QFont& f);
};
struct DigitalLines {
    TextLine oneLine, date, time;
};
// Draws the prepared lines (size class 0 and 1 only): the shadows 1 pixel
// right and down, then the lines.
void DrawDigitalText(QPainter& p, const FacePaint& f, DigitalLines& lines);

// The digital text drawn once into a layer of its own, which each second
// blends over the moving items instead of laying out the glyphs again.
struct TextLayer {
    QImage image;   // premultiplied, transparent around the text
    QPoint origin;  // top-left corner in centre-origin coordinates
    // The image's pixels that are not clear, as spans along its rows, so
    // that a blend reads only the text's own pixels.
    struct Span {
        int offset;  // pixel index of the span's first pixel in the image
        int length;
    };
    std::vector<Span> spans;
};
void RenderTextLayer(TextLayer& layer, const FacePaint& f, DigitalLines& lines);
void DrawTextLayer(QPainter& p, const TextLayer& layer);
// The same straight into the image, only where the layer meets `area`
// (device pixels); `centre` is the device position of the face's centre.
void DrawTextLayerWithin(QImage& image, QPoint centre, const TextLayer& layer, const QRegion& area);

// Blends `source` (a part of `image`) at `target` in bands of rows. The
// raster engine hands large blends to worker threads; for the few rows the
// face blends each second, waking them costs more than the blend itself.
void DrawImageInBands(QPainter& p, QPoint target, const QImage& image, const QRect& source);

// A run of pixels of one row with the same coverage alpha (1..255).
struct ArtRun {
    int offset;  // pixel index of the run's first pixel in the image
    int length;
    int alpha;
};
// The covered pixels of `rect` in a premultiplied layer, as runs of equal alpha.
std::vector<ArtRun> CoverageRuns(const QImage& layer, const QRect& rect);
// The coverage alpha at `point` of a layer `width` pixels wide whose covered
// pixels are `runs` (in the order CoverageRuns gives them); 0 outside them.
int CoverageAt(const std::vector<ArtRun>& runs, int width, QPoint point);
// Blending the opaque `colour` over `image` with each run's alpha, as the
// layer of those runs tinted with the colour and drawn with source-over
// gives it (the same rounding), in two steps, for a rim whose colour changes
// every second over a face that changes only in small parts: `under` keeps
// what stays of the face below each run's pixels (the face's share, by the
// run's alpha), and adding the colour's share, the same for every pixel of a
// run, gives the blend. With `area`, only the runs' pixels inside it; with
// `keyOutBlack`, pixels that come out exactly opaque black turn see-through.
// The images have the same size; `image` may be `under`.
void KeepUnderRuns(const QImage& face, QImage& under, const std::vector<ArtRun>& runs, const QRegion* area);
void AddColourOverRuns(QImage& image, const QImage& under, const std::vector<ArtRun>& runs, QRgb colour,
                       bool keyOutBlack, const QRegion* area);

// Turns every exactly black opaque pixel see-through, as the window's
// transparent colour asks.
void KeyOutBlack(QImage& image);
// The same within `rect` only.
void KeyOutBlack(QImage& image, const QRect& rect);

}  // namespace face
