/*
 * Draws the parts of the clock face, partly through QPainter and partly by writing 32-bit
 * premultiplied pixels directly. Settings, metrics and colours arrive in a FacePaint, and the
 * caller supplies the painter or image. The dial fill, cut and border measure from the top left
 * corner, while hands and texts are laid out around the face's centre. Hand outlines can be made
 * once per tick and then used both for the touched area and for the drawing. The text layer and
 * the rim are kept as row-ordered runs of pixels, so a tick can visit just the pixels concerned.
 * The rim takes two steps in fixed order: KeepUnderRuns prepares the weakened face, then
 * AddColourOverRuns adds the colour to it.
 */
#include "face/ui/face_drawing.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif
#if defined(__GNUC__) && defined(__x86_64__)
#include <immintrin.h>
// Defined where single functions can be built for AVX2 and the processor asked at run time.
// Elsewhere the SSE2 or the plain loops do the whole run.
#define MARVOLIN_AVX2_RUNS 1
#endif

#include "face/hand_outline.h"
#include "face/scale_layout.h"
#include "face/ui/byte_mul.h"
#include "face/ui/polygon_fill.h"

#include <QPainterPath>
#include <vector>
#include <QRadialGradient>
#include <algorithm>
#include <limits>

namespace face {

namespace {
constexpr double kBig = 4000;  // half-size of the zero-size layout boxes of centred texts

// Calls f(offset, length, run) for each run's part inside `rect` (the runs,
// of an image `width` pixels wide, lie in row order and do not overlap).
template <class Run, class F>
void ForRunsInRect(const std::vector<Run>& runs, int width, const QRect& rect, F f) {
    // Jumps to the first run starting in the top row of the rectangle. This relies on no run
    // crossing a row end: the part carried into the next row would be missed. With width 100 and
    // rows 2 to 4, the offsets visited are 200 to 499.
    auto it = std::lower_bound(runs.begin(), runs.end(), rect.top() * width,
                               [](const Run& r, int offset) { return r.offset < offset; });
    const int end = (rect.bottom() + 1) * width;
    for (; it != runs.end() && it->offset < end; ++it) {
        // Width 100 and a run at offset 230 of length 20 give row 2, x 30 to 49. A rectangle
        // covering columns 40 to 44 clips that to lo 40 and hi 45, so f gets offset 240 and length
        // 5.
        const int row = it->offset / width, x = it->offset - row * width;
        const int lo = std::max(x, rect.left()), hi = std::min(x + it->length, rect.right() + 1);
        if (lo < hi) f(row * width + lo, hi - lo, *it);
    }
}

// Calls f(offset, length, alpha) for each run, or for each run's part inside
// `area` (a region's rectangles do not overlap).
template <class F>
void ForRunsIn(const std::vector<ArtRun>& runs, int width, const QRegion* area, F f) {
    if (!area) {
        for (const ArtRun& r : runs) f(r.offset, r.length, r.alpha);
        return;
    }
    // A run that several rectangles cut is handed over in several pieces, so f must not assume it
    // sees a whole run.
    for (const QRect& rect : *area)
        ForRunsInRect(runs, width, rect, [&](int offset, int length, const ArtRun& r) { f(offset, length, r.alpha); });
}

}  // namespace

FacePaint MakeFacePaint(const AppSettings& s, const FaceMetrics& m) {
    // The fourth value inverts the low byte of BlendAlpha: 0 gives 255, 55 gives 200.
    FacePaint f{s, m, {}, 255 - (s.BlendAlpha & 0xFF), QColor()};
    // The mask keeps each channel within 0 to 255; QColor turns invalid when given a component
    // outside that range.
    for (int i = 0; i < 12; ++i) f.colours[i] = QColor(s.Colors[i].r & 0xFF, s.Colors[i].g & 0xFF, s.Colors[i].b & 0xFF);
    return f;
}

// Lays the flat colour down in the shape of the style, then a radial gradient over it if a second
// colour is set. Coordinates start at the top left corner of the face.
void FillDial(QPainter& p, const FacePaint& f) {
    const int W = f.m.width, H = f.m.height;
    p.setPen(Qt::NoPen);
    p.setBrush(f.colours[Color]);
    switch (f.s.Style) {
    case 2: p.drawEllipse(QRectF(1, 1, W - 2, H - 2)); break;
    case 3: {
        QPolygonF poly;
        for (const IntPoint& q : OctagonPoints(1, 1, W - 1, H - 1)) poly << QPointF(q.x, q.y);
        p.drawPolygon(poly, Qt::WindingFill);
        break;
    }
    default:
        // Two overlapping bars form a cross, and four discs of diameter 22 fill its corners, which
        // makes a rounded rectangle of radius 11. The overlaps don't show because the colour is
        // opaque.
        p.drawRect(QRectF(1, 12, W - 1, H - 24));
        p.drawRect(QRectF(12, 1, W - 23, H - 2));
        for (const QPointF& c : {QPointF(1, 1), QPointF(W - 23, 1), QPointF(W - 23, H - 23), QPointF(1, H - 23)})
            p.drawEllipse(QRectF(c, QSizeF(22, 22)));
        break;
    }
    // The gradient ends in the flat colour at its rim, so it runs into the fill without an edge;
    // with equal colours it would change nothing and is skipped. The radius is stored in tenths,
    // so 950 means 95 pixels. The centre uses whole-number division: a width of 101 puts it at 50.
    if (f.colours[Color2] != f.colours[Color]) {
        const QPointF centre(W / 2, H / 2);
        const double radius = f.m.scaleRadius10 / 10.0;
        QRadialGradient gradient(centre, radius);
        gradient.setColorAt(0, f.colours[Color2]);
        gradient.setColorAt(1, f.colours[Color]);
        p.setBrush(gradient);
        p.drawEllipse(centre, radius, radius);
    }
}

// Erases whatever was painted outside the dial shape, so it has to follow the drawing it is meant
// to trim. The shape is subtracted from a rectangle that reaches past the face on the right and at
// the bottom.
void CutOutsideDial(QPainter& p, const FacePaint& f) {
    const int W = f.m.width, H = f.m.height;
    QPainterPath shape;
    switch (f.s.Style) {
    case 2: shape.addEllipse(QRectF(1, 1, W - 1, H - 1)); break;
    case 3: {
        QPolygonF poly;
        for (const IntPoint& q : OctagonPoints(1, 1, W - 1, H - 1)) poly << QPointF(q.x, q.y);
        shape.addPolygon(poly);
        break;
    }
    default: shape.addRoundedRect(QRectF(1, 1, W, H), 11, 11); break;
    }
    QPainterPath outside;
    outside.addRect(QRectF(0, 0, W + 2, H + 2));
    outside = outside.subtracted(shape);
    p.save();
    // Clear mode sets the covered pixels to transparent, whereas painting a transparent colour in
    // the normal mode would leave them as they are. The save and restore around it keep the mode
    // from affecting later drawing.
    p.setCompositionMode(QPainter::CompositionMode_Clear);
    p.fillPath(outside, Qt::transparent);
    p.restore();
}

void DrawDialBorder(QPainter& p, const FacePaint& f) {
    const int W = f.m.width, H = f.m.height;
    p.setPen(QPen(QColor(128, 128, 128), 1));
    p.setBrush(Qt::NoBrush);
    switch (f.s.Style) {
    case 2: p.drawEllipse(QRectF(1, 1, W - 3, H - 3)); break;
    case 3: {
        QPolygonF poly;
        for (const IntPoint& q : OctagonPoints(1, 1, W - 1, H - 1)) poly << QPointF(q.x, q.y);
        p.drawPolyline(poly);
        break;
    }
    default: {
        // The straight sides stop 12 pixels from the corners, level with the centres of the
        // 22-pixel arc boxes, where the quarter arcs take over.
        p.drawLine(QPointF(12, 1), QPointF(W - 12, 1));
        p.drawLine(QPointF(12, H - 1), QPointF(W - 12, H - 1));
        p.drawLine(QPointF(1, 12), QPointF(1, H - 12));
        p.drawLine(QPointF(W - 1, 12), QPointF(W - 1, H - 12));
        // Quarter arcs at the corners; the painter counts angles the other way round.
        auto arc = [&](double x, double y, int start) { p.drawArc(QRectF(x, y, 22, 22), -start * 16, -90 * 16); };
        // Qt measures in sixteenths of a degree, anticlockwise from three o'clock. Start 180
        // therefore becomes nine o'clock, and the sweep of -90 runs clockwise to twelve, which is
        // the top left corner.
        arc(1, 1, 180);
        arc(W - 23, 1, 270);
        arc(1, H - 23, 90);
        arc(W - 23, H - 23, 0);
        break;
    }
    }
}

// Scale points and mark sizes are in tenths of a pixel, and they are divided by ten where they are
// drawn. The dots come first, so marks and numerals lie over them.
void DrawScales(QPainter& p, const FacePaint& f, const FaceFonts& fonts) {
    const AppSettings& s = f.s;
    const auto& P = f.m.scale;
    const int u = f.m.strokeUnit;
    const int K = FiveMinuteMarkSize(s.Hard5HourSize, f.m.width, f.m.height);

    // One-minute dots: discs in the full size, crosses when small, none when tiny.
    if (f.m.sizeClass < 2) {
        const QColor dot = f.Item(ScaleColor);
        for (int j = 0; j < 60; ++j) {
            if (!MinuteDotShown(s.ScaleDisp, s.HardNumber, j)) continue;
            const int X = P[j].x, Y = P[j].y;
            if (f.m.sizeClass == 0) {
                // The unit acts as a radius in tenths. With u 20 and X 500 the disc is 5 pixels
                // wide and starts at 47.
                const double d = 0.2 * u + 1;
                p.setPen(Qt::NoPen);
                p.setBrush(dot);
                p.drawEllipse(QRectF((X - u) * 0.1 - 1, (Y - u) * 0.1 - 1, d, d));
            } else {
                p.setPen(QPen(dot, 1));
                // The whole-number division drops the tenths, and the half puts the one-pixel pen
                // on the middle of a pixel, which keeps the cross sharp. X 437 gives 43.5.
                const double x = X / 10 + 0.5, y = Y / 10 + 0.5;
                p.drawLine(QPointF(x - 1, y), QPointF(x + 1, y));
                p.drawLine(QPointF(x, y - 1), QPointF(x, y + 1));
            }
        }
    }

    // Five-minute marks and numerals: the shade first, then the items over it.
    const int set = NumeralSet(s.HardNumber);
    const int orientation = NumeralOrientation(s.HardNumber);
    const bool bars = MarksAreBars(s.ScaleDisp);
    // The shade of all twelve positions is finished before the first item is drawn, so no shade
    // can fall on a neighbouring mark or numeral.
    for (int pass = 0; pass < 2; ++pass) {
        const bool shade = pass == 0;
        const QColor colour = f.Item(shade ? ScaleColor : Scale5Color);
        for (int pos = 0; pos < 12; ++pos) {
            const int X = P[5 * pos].x, Y = P[5 * pos].y;
            if (NumeralShown(s.HardNumber, pos)) {
                const QString text = NumeralText(set, pos);
                const bool smallFont = NumeralUsesSmallFont(text);
                // The numeral's middle goes K tenths above the scale point and then down by a
                // fifth of the numeral height.
                double x = X / 10, y = (Y - K) / 10 + fonts.numeralHeight / 5;
                // The shift is applied before any rotation, so the shade falls to the right and
                // down on the screen whichever way the numeral is turned.
                if (shade) x += 1, y += 1;
                p.save();
                p.setFont(smallFont ? fonts.smallNumeral : fonts.numeral);
                p.setPen(colour);
                // Moving the origin to the numeral's middle first makes it turn on the spot and
                // not around the face. Orientation 2 turns by 30 degrees for each position, so
                // position 3 lies at 90 degrees.
                if (orientation != 0) {
                    p.translate(x, y);
                    if (orientation == 1) p.rotate(PositionRotation(pos));
                    if (orientation == 2) p.rotate(30.0 * pos);
                    x = y = 0;
                }
                // The box is centred on the anchor and far larger than the text, so centred
                // alignment puts the middle of the text on the anchor whatever its size.
                p.drawText(QRectF(x - kBig, y - kBig, 2 * kBig, 2 * kBig), Qt::AlignCenter, text);
                p.restore();
            } else if (MarkShown(s.ScaleDisp, pos)) {
                // A mark appears only where no numeral stands. Both passes take the same branch,
                // so the shade matches the item above it.
                p.setPen(Qt::NoPen);
                p.setBrush(colour);
                if (!bars) {
                    const double d = 0.2 * K + 1;
                    // Shade and disc are equally large; the disc sits one pixel up and to the
                    // left, leaving the shade visible at the lower right.
                    const double off = shade ? 0 : -1;
                    p.drawEllipse(QRectF((X - K) / 10.0 + off, (Y - K) / 10.0 + off, d, d));
                } else {
                    p.save();
                    p.translate(X / 10.0, Y / 10.0);
                    p.rotate(PositionRotation(pos));
                    // The shade is wider than the bar and the bar is longer than the shade. With K
                    // 40 the shade spans x -2 to 3 and y -4 to 13, the bar x -1 to 2 and y -5 to
                    // 14, so the shade shows as an edge along both long sides.
                    if (shade)
                        p.drawRect(QRectF(-0.025 * K - 1, -0.1 * K, 0.05 * K + 3, 0.4 * K + 1));
                    else
                        p.drawRect(QRectF(-0.025 * K, -0.1 * K - 1, 0.05 * K + 1, 0.4 * K + 3));
                    p.restore();
                }
            }
        }
    }
}

namespace {

// A hand's shadow 2 pixels right and down.
const QPoint kShadowOffset(2, 2);

// Fills a hand's polygon with a translucent colour over its shadow: straight
// into the image with the hand filler when nothing but a shift lies between
// (the raster engine's translucent anti-aliased fill is several times
// slower), else by the painter.
void FillTranslucentWithShadow(QPainter& p, const QPolygonF& poly, const QColor& colour, const QColor& shadow) {
    p.setPen(Qt::NoPen);
    // The direct filler gets nothing but an image, points and colours. Clipping, opacity, another
    // composition mode, or scaling and rotation would be lost on it, so each of these sends the
    // hand to the painter instead.
    if (p.device() && p.device()->devType() == QInternal::Image && p.transform().type() <= QTransform::TxTranslate &&
        !p.hasClipping() && p.opacity() == 1.0 && p.compositionMode() == QPainter::CompositionMode_SourceOver) {
        auto* image = static_cast<QImage*>(p.device());
        if (image->format() == QImage::Format_ARGB32_Premultiplied) {
            // Mapping by the transform turns the painter's shifted coordinates into pixels of the
            // image.
            FillPolygonWithShadow(*image, p.transform().map(poly), colour.rgba(), shadow.rgba(), kShadowOffset);
            return;
        }
    }
    // The shadow goes first so that the hand covers it where they overlap.
    p.setBrush(shadow);
    p.drawPolygon(poly.translated(kShadowOffset), Qt::WindingFill);
    p.setBrush(colour);
    p.drawPolygon(poly, Qt::WindingFill);
}

void DrawHand(QPainter& p, const HandShape& h, const QColor& body, const QColor& shadow) {
    if (h.empty()) return;
    // One outline for both passes: the shadow 2 pixels right and down, then the hand.
    if (h.isLine) {
        // A line shape must carry at least two points; further ones are not read.
        const QLineF line(h.points[0].x, h.points[0].y, h.points[1].x, h.points[1].y);
        p.setPen(QPen(shadow, 1));
        p.drawLine(line.translated(kShadowOffset));
        p.setPen(QPen(body, 1));
        p.drawLine(line);
        return;
    }
    QPolygonF poly;
    poly.reserve(static_cast<int>(h.points.size()));
    for (const PointF& q : h.points) poly << QPointF(q.x, q.y);
    FillTranslucentWithShadow(p, poly, body, shadow);
}

// The tip follows from the time and the scale points, the outline from the tip and the hand's
// dimensions. Bit 0x10000 of ClockOption is passed on to the tip calculation, and MovingHandsAt
// must read it the same way for both routes to place a hand alike.
void DrawOneHand(QPainter& p, const FacePaint& f, Hand hand, const civil::SystemTime& t, int bodyEntry,
                 int shadowEntry) {
    const HandSpec dims = HandSpecFor(hand, f.s);
    const bool everySecond = (f.s.ClockOption & 0x10000) != 0;
    const TenthPoint tip = HandTip(hand, t, everySecond, f.m.scale);
    DrawHand(p, HandOutline(dims.shape, dims.front, dims.back, dims.width, tip), f.Item(bodyEntry),
             f.Item(shadowEntry));
}

}  // namespace

// Bits 1, 2 and 4 of HardDisp show the hour, minute and second hand, so a value of 5 shows hour
// and second. The minute hand is drawn later and lies on top.
void DrawHourMinuteHands(QPainter& p, const FacePaint& f, const civil::SystemTime& t) {
    if (f.s.HardDisp & 1) DrawOneHand(p, f, Hand::Hour, t, HourHandColor, HandColor);
    if (f.s.HardDisp & 2) DrawOneHand(p, f, Hand::Minute, t, MinHandColor, HandMColor);
}

void DrawSecondHand(QPainter& p, const FacePaint& f, const civil::SystemTime& t) {
    if (f.s.HardDisp & 4) DrawOneHand(p, f, Hand::Second, t, SecHandColor, SecColor);
}

// Computes the outlines without drawing, so that the area and the drawing can share them. With
// hourMinute false just the second hand can appear. The list runs from back to front, and the
// drawing keeps that order.
MovingHands MovingHandsAt(const FacePaint& f, const civil::SystemTime& t, bool hourMinute) {
    struct Drawn {
        Hand hand;
        int body, shadow;
        bool shown;
    };
    const Drawn hands[] = {{Hand::Hour, HourHandColor, HandColor, hourMinute && (f.s.HardDisp & 1)},
                           {Hand::Minute, MinHandColor, HandMColor, hourMinute && (f.s.HardDisp & 2)},
                           {Hand::Second, SecHandColor, SecColor, (f.s.HardDisp & 4) != 0}};
    const bool everySecond = (f.s.ClockOption & 0x10000) != 0;
    MovingHands moving;
    for (const Drawn& h : hands) {
        if (!h.shown) continue;
        const HandSpec dims = HandSpecFor(h.hand, f.s);
        HandShape shape =
            HandOutline(dims.shape, dims.front, dims.back, dims.width, HandTip(h.hand, t, everySecond, f.m.scale));
        if (!shape.empty()) moving.hands.push_back({std::move(shape), h.body, h.shadow});
    }
    return moving;
}

void AddMovingHandsArea(BandArea& area, QPoint centre, const MovingHands& moving) {
    // The body and the shadow 2 pixels right and down; antialiasing and the
    // one-pixel pen reach a pixel beyond the outline.
    constexpr double kMargin = 2;
    for (const MovingHands::One& h : moving.hands) {
        area.AddOutline(h.shape.points, centre.x(), centre.y(), kMargin);
        // Uses the same offset as the drawing code; if the two differed, the area would no longer
        // cover the shadow.
        area.AddOutline(h.shape.points, centre.x() + kShadowOffset.x(), centre.y() + kShadowOffset.y(), kMargin);
    }
}

void DrawMovingHands(QPainter& p, const FacePaint& f, const MovingHands& moving) {
    for (const MovingHands::One& h : moving.hands) DrawHand(p, h.shape, f.Item(h.body), f.Item(h.shadow));
}

// Draws without a painter, adding the centre to the outlines itself. False means nothing has been
// drawn, so the caller can still use DrawMovingHands.
bool DrawMovingHandsDirect(QImage& image, QPoint centre, const FacePaint& f, const MovingHands& moving) {
    if (image.format() != QImage::Format_ARGB32_Premultiplied) return false;
    // All hands are checked before the first pixel is written. Giving up halfway would let a
    // second attempt blend the earlier hands twice.
    for (const MovingHands::One& h : moving.hands)
        if (h.shape.isLine) return false;
    QPolygonF poly;
    for (const MovingHands::One& h : moving.hands) {
        poly.clear();
        poly.reserve(static_cast<int>(h.shape.points.size()));
        for (const PointF& q : h.shape.points) poly << QPointF(q.x + centre.x(), q.y + centre.y());
        FillPolygonWithShadow(image, poly, f.Item(h.body).rgba(), f.Item(h.shadow).rgba(), kShadowOffset);
    }
    return true;
}

void TextLine::Set(const QString& t, const QFont& f) {
    // An unchanged text and font keep the prepared layout, so a repeated call costs a comparison
    // and no new layout.
    if (t == text && f == font) return;
    text = t;
    font = f;
    layout.setText(t);
    // Without this, text that looks like markup could be interpreted instead of shown as typed.
    layout.setTextFormat(Qt::PlainText);
    layout.setPerformanceHint(QStaticText::AggressiveCaching);
    // Laying out with this font now gives PlaceLines the right size. The drawing code sets the
    // same font on the painter, since a different one would force a new layout.
    layout.prepare(QTransform(), f);
}

namespace {

// Points into the caller's DigitalLines without owning anything, so it is valid only while those
// lines exist. The position is relative to the centre of the face.
struct PlacedLine {
    TextLine* line;
    QPointF topLeft;
};

// Where each shown line goes: centred on the clock's axis, the one-line text
// with its top half a font height above the centre; in two lines the time
// below and the date above the pivot, B pixels from it.
std::vector<PlacedLine> PlaceLines(const FacePaint& f, DigitalLines& lines) {
    std::vector<PlacedLine> placed;
    if (f.m.sizeClass >= 2) return placed;
    auto place = [&](TextLine& line, double y, bool top) {
        if (line.text.isEmpty()) return;
        const QSizeF size = line.layout.size();
        placed.push_back({&line, QPointF(-size.width() / 2, top ? y : y - size.height())});
    };
    // Bit 0x10 selects the single line, and the Date and Digital settings are then not consulted.
    // Empty lines are left out in either mode.
    if (f.s.ClockOption & 0x10) {
        place(lines.oneLine, -(f.m.digitalFontHeight / 2), true);
    } else {
        const int B = f.m.boxUnit;
        if (f.s.Digital != 0) place(lines.time, B, true);
        if (f.s.Date != 0) place(lines.date, -B, false);
    }
    return placed;
}

}  // namespace

void DrawDigitalText(QPainter& p, const FacePaint& f, DigitalLines& lines) {
    const std::vector<PlacedLine> placed = PlaceLines(f, lines);
    // A valid outline colour replaces the shadow; the two are not combined. Either is finished for
    // all lines before the text, which therefore stays on top.
    if (f.textOutline.isValid() && !placed.empty()) {
        // One pixel all round, in the lightness opposite to the text's.
        p.setPen(f.textOutline);
        for (const PlacedLine& pl : placed) {
            p.setFont(pl.line->font);
            for (const QPointF d : {QPointF(-1, 0), QPointF(1, 0), QPointF(0, -1), QPointF(0, 1), QPointF(1, 1)})
                p.drawStaticText(pl.topLeft + d, pl.line->layout);
        }
    } else if ((f.s.Shadow & 1) && !placed.empty()) {
        p.setPen(f.Item(DigShadowColor));
        for (const PlacedLine& pl : placed) {
            p.setFont(pl.line->font);
            p.drawStaticText(pl.topLeft + QPointF(1, 1), pl.line->layout);
        }
    }
    p.setPen(f.Item(DigColor));
    for (const PlacedLine& pl : placed) {
        p.setFont(pl.line->font);
        p.drawStaticText(pl.topLeft, pl.line->layout);
    }
}

// Draws the text once into an image just large enough, and notes which pixels are not transparent.
// DrawTextLayerWithin can then restore any part of it without laying out or drawing text again.
void RenderTextLayer(TextLayer& layer, const FacePaint& f, DigitalLines& lines) {
    QRectF bounds;
    for (const PlacedLine& pl : PlaceLines(f, lines)) {
        // Room for the shadow and for glyphs that reach beyond their advance (italics).
        const double margin = pl.line->font.pixelSize() / 3.0 + 2;
        // A font of 24 pixels gives a margin of 10, so the line's box grows by 10 on the left, 11
        // on the right, 2 above and 3 below.
        bounds |= QRectF(pl.topLeft, pl.line->layout.size()).adjusted(-margin, -2, margin + 1, 3);
    }
    // Rounds outwards to whole pixels, so nothing is cut off and the layer can later be laid over
    // the image pixel for pixel.
    const QRect box = bounds.toAlignedRect();
    layer.origin = box.topLeft();
    // With no line to show, image and spans are both cleared, so an earlier text can't be drawn
    // again.
    if (box.isEmpty()) {
        layer.image = QImage();
        layer.spans.clear();
        return;
    }
    layer.image = QImage(box.size(), QImage::Format_ARGB32_Premultiplied);
    layer.image.fill(Qt::transparent);
    QPainter p(&layer.image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.translate(-box.topLeft());
    DrawDigitalText(p, f, lines);
    layer.spans.clear();
    const int w = layer.image.width();
    for (int y = 0; y < layer.image.height(); ++y) {
        const auto* row = reinterpret_cast<const quint32*>(layer.image.constScanLine(y));
        for (int x = 0; x < w;) {
            // In the premultiplied format a fully transparent pixel is zero. Scanning row by row
            // keeps spans within one row and in ascending order, as ForRunsInRect needs.
            if (row[x] == 0) {
                ++x;
                continue;
            }
            int end = x + 1;
            while (end < w && row[end] != 0) ++end;
            layer.spans.push_back({y * w + x, end - x});
            x = end;
        }
    }
}

void DrawTextLayer(QPainter& p, const TextLayer& layer) {
    if (!layer.image.isNull()) DrawImageInBands(p, layer.origin, layer.image, layer.image.rect());
}

void DrawTextLayerWithin(QImage& image, QPoint centre, const TextLayer& layer, const QRegion& area) {
    // Spans count pixels from the start of the layer, which works only when its rows have no
    // padding. If a condition fails, nothing is drawn.
    if (layer.image.isNull() || image.format() != QImage::Format_ARGB32_Premultiplied ||
        layer.image.format() != QImage::Format_ARGB32_Premultiplied || layer.image.bytesPerLine() != layer.image.width() * 4)
        return;
    // Cutting to the image keeps the direct writes below inside its memory. With centre (100, 100)
    // and origin (-40, 10) the layer starts at (60, 110).
    const QRect device = QRect(layer.origin + centre, layer.image.size()) & image.rect();
    const int w = layer.image.width();
    const auto* pixels = reinterpret_cast<const quint32*>(layer.image.constBits());
    // Rows found from the first one, not by a scanLine() call for each span.
    uchar* const bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    for (const QRect& a : area) {
        const QRect r = (a & device).translated(-(layer.origin + centre));  // in the layer
        if (r.isEmpty()) continue;
        // The rectangles of a region don't overlap, so each pixel is blended at most once per
        // call; a second blend would make translucent glyph edges heavier.
        ForRunsInRect(layer.spans, w, r, [&](int offset, int length, const TextLayer::Span&) {
            const int row = offset / w, x = offset - row * w;
            // The target row goes through the image's own stride, since unlike the layer the image
            // may have padded rows.
            auto* to = reinterpret_cast<quint32*>(bits + (row + layer.origin.y() + centre.y()) * stride) +
                       (x + layer.origin.x() + centre.x());
            BlendLayerSpan(to, pixels + offset, length);
        });
    }
}

namespace {
// Fewer rows than the smallest batch the raster engine splits across threads.
constexpr int kBandRows = 48;
}

// Joins up to the same picture as one drawing call: 100 rows are drawn as 48, 48 and 4, each at
// its own height.
void DrawImageInBands(QPainter& p, QPoint target, const QImage& image, const QRect& source) {
    for (int y = 0; y < source.height(); y += kBandRows) {
        const int rows = std::min(kBandRows, source.height() - y);
        p.drawImage(target + QPoint(0, y), image, QRect(source.x(), source.y() + y, source.width(), rows));
    }
}

// Looks at the alpha alone; the layer's colours don't matter. Alphas 0, 0, 90, 90, 255 give a run
// of two with 90 and a run of one with 255. The rectangle must lie inside the layer, and the
// offsets hold only for images of the same width.
std::vector<ArtRun> CoverageRuns(const QImage& layer, const QRect& rect) {
    std::vector<ArtRun> runs;
    const int w = layer.width();
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        const auto* row = reinterpret_cast<const quint32*>(layer.constScanLine(y));
        for (int x = rect.left(); x <= rect.right();) {
            const int a = qAlpha(row[x]);
            int end = x + 1;
            while (end <= rect.right() && qAlpha(row[end]) == a) ++end;
            if (a != 0) runs.push_back({y * w + x, end - x, a});
            x = end;
        }
    }
    return runs;
}

// The point's x must be within the width, or the offset would name a pixel of another row. For a
// run at offset 230 of length 20, offset 249 returns its alpha and 250 returns 0.
int CoverageAt(const std::vector<ArtRun>& runs, int width, QPoint point) {
    const int offset = point.y() * width + point.x();
    // The last run that starts at or before the pixel.
    auto it = std::upper_bound(runs.begin(), runs.end(), offset, [](int o, const ArtRun& r) { return o < r.offset; });
    if (it == runs.begin()) return 0;
    --it;
    return offset < it->offset + it->length ? it->alpha : 0;
}

namespace {

// Without padding a run's offset is directly the index of a pixel.
bool PlainLayout(const QImage& image) { return image.bytesPerLine() == image.width() * 4; }

#ifdef MARVOLIN_AVX2_RUNS
// The rim's two steps eight pixels at a time where the processor can; they
// return how many pixels they did, the rest goes the portable way.
bool HasAvx2() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}

// Scales every channel by keep/255. It may be called only after HasAvx2 has said yes. The leftover
// pixels go through ByteMul4 or ByteMul, so all of them must round alike, or the end of a run
// would look different.
__attribute__((target("avx2"))) int KeepRunAvx2(const quint32* p, quint32* q, int length, quint32 keep) {
    const __m256i rbMask = _mm256_set1_epi32(0x00ff00ff);
    const __m256i half = _mm256_set1_epi16(0x80);
    const __m256i k = _mm256_set1_epi16(short(keep));
    int i = 0;
    for (; i + 8 <= length; i += 8) {
        const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + i));
        __m256i ag = _mm256_mullo_epi16(_mm256_srli_epi16(d, 8), k);
        __m256i rb = _mm256_mullo_epi16(_mm256_and_si256(d, rbMask), k);
        // Divides by 255 with rounding by way of x + x/256 + 128, whose high byte is the result.
        // For 200 times 128 this is 25600 + 100 + 128, giving 100. The largest case, 255 times
        // 255, reaches 65407 and still fits in 16 bits.
        ag = _mm256_add_epi16(_mm256_add_epi16(ag, _mm256_srli_epi16(ag, 8)), half);
        rb = _mm256_add_epi16(_mm256_add_epi16(rb, _mm256_srli_epi16(rb, 8)), half);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(q + i),
                            _mm256_or_si256(_mm256_andnot_si256(rbMask, ag), _mm256_srli_epi16(rb, 8)));
    }
    return i;
}

__attribute__((target("avx2"))) int AddRunAvx2(const quint32* p, quint32* q, int length, quint32 source,
                                                bool keyOutBlack) {
    const __m256i src = _mm256_set1_epi32(int(source));
    const __m256i black = _mm256_set1_epi32(int(0xFF000000u));
    int i = 0;
    for (; i + 8 <= length; i += 8) {
        // Adds whole pixels as 32-bit numbers, which is right only as long as no channel overflows
        // into the next.
        __m256i v = _mm256_add_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + i)), src);
        // The comparison gives all ones for opaque black, and the inverted mask turns exactly
        // those pixels into zero.
        if (keyOutBlack) v = _mm256_andnot_si256(_mm256_cmpeq_epi32(v, black), v);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(q + i), v);
    }
    return i;
}
#endif

}  // namespace

// First step of the rim: writes the face, weakened by the rim's coverage, into the run pixels of
// `under` and leaves its other pixels alone. The colour plays no part, so a new colour needs just
// the second step while face and runs stay the same.
void KeepUnderRuns(const QImage& face, QImage& under, const std::vector<ArtRun>& runs, const QRegion* area) {
    if (runs.empty() || !PlainLayout(face) || !PlainLayout(under) || face.size() != under.size()) return;
    const auto* from = reinterpret_cast<const quint32*>(face.constBits());
    auto* to = reinterpret_cast<quint32*>(under.bits());
#ifdef MARVOLIN_AVX2_RUNS
    const bool avx2 = HasAvx2();
#endif
    ForRunsIn(runs, face.width(), area, [&](int offset, int length, int alpha) {
        const quint32 keep = 255u - quint32(alpha);
        const quint32* p = from + offset;
        quint32* q = to + offset;
        // The index carries on from one loop to the next. With all of them available, a run of 15
        // does 8 pixels, then 4, then 3 singly.
        int i = 0;
#ifdef MARVOLIN_AVX2_RUNS
        if (avx2) i = KeepRunAvx2(p, q, length, keep);
#endif
#ifdef __SSE2__
        const __m128i k = _mm_set1_epi16(short(keep));
        for (; i + 4 <= length; i += 4)
            _mm_storeu_si128(reinterpret_cast<__m128i*>(q + i),
                             ByteMul4(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i)), k));
#endif
        for (; i < length; ++i) q[i] = ByteMul(p[i], keep);
    });
}

// Second step of the rim. It reads from `under` and overwrites the image, so repeating it with
// another colour doesn't pile up. Runs and area must have been covered by KeepUnderRuns before.
void AddColourOverRuns(QImage& image, const QImage& under, const std::vector<ArtRun>& runs, QRgb colour,
                       bool keyOutBlack, const QRegion* area) {
    if (runs.empty() || !PlainLayout(image) || !PlainLayout(under) || image.size() != under.size()) return;
    const auto* from = reinterpret_cast<const quint32*>(under.constBits());
    auto* to = reinterpret_cast<quint32*>(image.bits());
    // Full alpha makes the scaled colour carry exactly the rim's share. At coverage 55 a red of
    // 255 contributes 55, and an opaque face pixel with red 255 keeps 200, so both red and alpha
    // add up to 255.
    const quint32 opaque = colour | 0xff000000u;
#ifdef MARVOLIN_AVX2_RUNS
    const bool avx2 = HasAvx2();
#endif
    ForRunsIn(runs, image.width(), area, [&](int offset, int length, int alpha) {
        // The colour's share never carries into the next channel: with the
        // share of the face below it, each channel stays within 255.
        const quint32 source = ByteMul(opaque, quint32(alpha));
        const quint32* p = from + offset;
        quint32* q = to + offset;
        int i = 0;
#ifdef MARVOLIN_AVX2_RUNS
        if (avx2) i = AddRunAvx2(p, q, length, source, keyOutBlack);
#endif
#ifdef __SSE2__
        const __m128i src = _mm_set1_epi32(int(source));
        const __m128i black = _mm_set1_epi32(int(0xFF000000u));
        for (; i + 4 <= length; i += 4) {
            __m128i v = _mm_add_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i)), src);
            if (keyOutBlack) v = _mm_andnot_si128(_mm_cmpeq_epi32(v, black), v);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(q + i), v);
        }
#endif
        for (; i < length; ++i) {
            const quint32 v = p[i] + source;
            // Only the finished sum is tested, so a rim pixel that comes out as opaque black turns
            // transparent just as in KeyOutBlack.
            q[i] = keyOutBlack && v == 0xFF000000u ? 0 : v;
        }
    });
}

// Turns exactly opaque black into transparent within the rectangle; a near black such as
// 0xFF010101 stays. The rectangle is cut to the image first, and its right and bottom edges are
// inclusive.
void KeyOutBlack(QImage& image, const QRect& rect) {
    const QRect r = rect & image.rect();
    if (r.isEmpty()) return;
    uchar* const bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    for (int y = r.top(); y <= r.bottom(); ++y) {
        auto* row = reinterpret_cast<quint32*>(bits + y * stride);
        for (int x = r.left(); x <= r.right(); ++x)
            if (row[x] == 0xFF000000u) row[x] = 0;
    }
}

void KeyOutBlack(QImage& image) {
    const int n = image.width() * image.height();
    // Padded rows have to be walked one by one, because a single running index would drift into
    // the padding.
    if (image.bytesPerLine() != image.width() * 4) {
        for (int y = 0; y < image.height(); ++y) {
            auto* row = reinterpret_cast<quint32*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x)
                if (row[x] == 0xFF000000u) row[x] = 0;
        }
        return;
    }
    auto* px = reinterpret_cast<quint32*>(image.bits());
    for (int i = 0; i < n; ++i)
        if (px[i] == 0xFF000000u) px[i] = 0;
}

}  // namespace face
