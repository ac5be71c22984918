#include "face/ui/clock_painter.h"

#include "face/digital_text.h"
#include "face/face_geometry.h"
#include "face/face_random.h"
#include "face/year_text.h"
#include "face/ui/face_drawing.h"
#include "face/ui/face_fonts.h"
#include "face/ui/face_regions.h"
#include "platform/gui/font_substitution.h"
#include "platform/locale_format.h"

#include <QPainter>
#include <QRandomGenerator>
#include <cstring>
#include <utility>
#include <vector>

using namespace face;

struct ClockPainter::State {
    const AppSettings& s;
    FaceMetrics metrics;
    QImage background, faceBuffer, secondBuffer;
    // The second buffer shown by the paint before, so that only what changed
    // is handed on to the window. Without the colour-art rim the second
    // buffer differs from the face buffer only where the moving items and
    // the text were drawn (`touched`, when valid): such a paint restores and
    // compares just the old and new areas, and keeps this copy up to date
    // in them. The rim covers most of the face and changes colour every
    // second, so with it each paint builds into the other buffer from a
    // whole copy of the face and compares the two whole.
    QImage previousSecond;
    bool previousSecondShown = false;
    QRegion touched;
    bool touchedValid = false;
    QRegion changed;
    const QImage* shown = nullptr;
    bool fullRedrawPending = true;
    bool first = true;
    bool dialRedrawn = false;
    std::int64_t previousSeconds = 0;
    QString dateText, timeText;
    DigitalLines lines;
    TextLayer textLayer;
    bool textLayerValid = false;
    FaceFonts fonts;
    QRegion hitRegion;
    std::array<QPainterPath, 3> artRegions;
    // The three rim regions filled at the rim's opacity, kept as one layer:
    // its alpha is the rim's coverage, and each second only its colour is
    // replaced before it is blended over the second buffer.
    QImage artLayer;
    QRect artBounds;
    int artLayerAlpha = -1;
    // The rim's coverage as runs of equal alpha, so that each second's
    // blend touches only the rim's own pixels in one pass.
    std::vector<ArtRun> artRuns;
    QImage picture;
    bool edgeDragging = false;
    const EraTable* eras = nullptr;
    EraTable noEras;
    std::unique_ptr<LocaleFormat> locale = MakeSystemLocaleFormat();
    StdFaceRandom random{QRandomGenerator::global()->generate()};
    ColorArtGenerator art{random};
    std::int64_t runningSeconds = 0;

    explicit State(const AppSettings& settings) : s(settings) {}

    void RebuildBuffers(QSize size) {
        metrics = BuildFaceMetrics(size.width(), size.height(), s);
        const QSize drawing(metrics.width, metrics.height);
        for (QImage* img : {&background, &faceBuffer, &secondBuffer, &previousSecond}) {
            *img = QImage(drawing, QImage::Format_ARGB32_Premultiplied);
            img->fill(Qt::transparent);
        }
        shown = &faceBuffer;
        previousSecondShown = false;
        RebuildRegions();
        fullRedrawPending = true;
    }

    void RebuildRegions() {
        hitRegion = BuildHitRegion(s.Style, metrics.width, metrics.height);
        artRegions = BuildArtRegions(s.Style, s.ColorArtStyle, s.ColorArt, metrics.width, metrics.height);
        artLayerAlpha = -1;
    }

    void BuildArtLayer(int alpha) {
        artLayer = QImage(metrics.width, metrics.height, QImage::Format_ARGB32_Premultiplied);
        artLayer.fill(Qt::transparent);
        QPainter p(&artLayer);
        CentreOrigin(p);
        QRectF bounds;
        for (const QPainterPath& region : artRegions) {
            p.fillPath(region, QColor(255, 255, 255, alpha));
            bounds |= region.boundingRect();
        }
        artBounds = p.transform().mapRect(bounds).toAlignedRect().adjusted(-1, -1, 1, 1) & artLayer.rect();
        artLayerAlpha = alpha;
        p.end();
        artRuns = CoverageRuns(artLayer, artBounds);
    }

    void CentreOrigin(QPainter& p) const {
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.translate(metrics.width / 2, metrics.height / 2);
    }

    // Rebuilds the texts; true when what is shown changed.
    bool BuildTexts(const civil::SystemTime& t, bool minuteChanged) {
        if (minuteChanged)
            dateText = FormatDateText(s, t, ClockYearText(s, t, eras ? *eras : noEras), *locale);
        timeText = FormatTimeText(s, t, s.AdjustOffset() != 0, *locale);
        const QString oneLine = FormatOneLineText(s, dateText, timeText);
        const bool changed = lines.date.text != dateText || lines.time.text != timeText ||
                             lines.oneLine.text != oneLine || lines.time.font != fonts.digital ||
                             lines.date.font != fonts.small;
        lines.date.Set(dateText, fonts.small);
        lines.time.Set(timeText, fonts.digital);
        lines.oneLine.Set(oneLine, fonts.digital);
        return changed;
    }

    void DrawText(QPainter& p, const FacePaint& f, const civil::SystemTime& t, bool minuteChanged) {
        // The text layer is drawn again when the texts change and with every
        // dial, which is where colours, fonts and sizes may have changed.
        if (BuildTexts(t, minuteChanged) || !textLayerValid) {
            RenderTextLayer(textLayer, f, lines);
            textLayerValid = true;
        }
        DrawTextLayer(p, textLayer);
    }

    void DrawDialLayer(const FacePaint& f, const civil::SystemTime& t, bool full, bool perSecond, bool minuteChanged) {
        faceBuffer.fill(Qt::transparent);
        QPainter p(&faceBuffer);
        p.setRenderHint(QPainter::Antialiasing);
        if (s.BackBitmap == 2 && !picture.isNull()) {
            if (!edgeDragging && full) PlacePicture(f);
            p.drawImage(0, 0, background);
            CutOutsideDial(p, f);
            DrawDialBorder(p, f);
        } else {
            FillDial(p, f);
        }
        fonts = BuildFaceFonts(s, metrics.digitalFontHeight);
        textLayerValid = false;
        CentreOrigin(p);
        DrawScales(p, f, fonts);
        if (!(s.ClockOption & 0x10000)) DrawHourMinuteHands(p, f, t);
        if (!perSecond) DrawText(p, f, t, minuteChanged);
        p.end();
        KeyOutBlack(faceBuffer);
    }

    void PlacePicture(const FacePaint& f) {
        // The picture stretched over the whole client area; where it cannot be
        // drawn the background colour stands in.
        background.fill(Qt::transparent);
        QPainter p(&background);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        const QImage scaled = picture.scaled(background.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        if (scaled.isNull())
            p.fillRect(background.rect(), f.colours[Color]);
        else
            p.drawImage(0, 0, scaled);
    }

    static void CopyWhole(QImage& to, const QImage& from) {
        std::memcpy(to.bits(), from.constBits(), static_cast<size_t>(from.sizeInBytes()));
    }
    // Copies `area` (inside both images, which have the same size).
    static void CopyArea(QImage& to, const QImage& from, const QRegion& area) {
        for (const QRect& r : area)
            for (int y = r.top(); y <= r.bottom(); ++y)
                std::memcpy(to.scanLine(y) + r.left() * 4, from.constScanLine(y) + r.left() * 4, size_t(r.width()) * 4);
    }

    void PaintColourArt(const ArtColour& c, const FacePaint& f) {
        const int alpha = f.itemAlpha / 3;
        if (alpha != artLayerAlpha) BuildArtLayer(alpha);
        BlendCoverageRuns(secondBuffer, artRuns, qRgb(c.red, c.green, c.blue));
    }

    // What differs within `area` between the new second buffer and the one
    // shown before, in bands of rows, each cut to the columns that changed
    // (a few rectangles for the window to copy).
    QRegion ChangedSincePrevious(const QRegion& area) const {
        constexpr int kBand = 32;
        const int w = secondBuffer.width(), h = secondBuffer.height();
        std::vector<std::pair<int, int>> bands(size_t((h + kBand - 1) / kBand), {w, -1});
        for (const QRect& rect : area) {
            for (int y = rect.top(); y <= rect.bottom(); ++y) {
                const auto* a = reinterpret_cast<const quint32*>(secondBuffer.constScanLine(y));
                const auto* b = reinterpret_cast<const quint32*>(previousSecond.constScanLine(y));
                int l = rect.left(), r = rect.right();
                if (std::memcmp(a + l, b + l, size_t(r - l + 1) * 4) == 0) continue;
                while (a[l] == b[l]) ++l;
                while (a[r] == b[r]) --r;
                auto& band = bands[size_t(y / kBand)];
                band.first = std::min(band.first, l);
                band.second = std::max(band.second, r);
            }
        }
        QRegion region;
        for (size_t i = 0; i < bands.size(); ++i) {
            const int top = int(i) * kBand;
            if (bands[i].second >= bands[i].first)
                region += QRect(bands[i].first, top, bands[i].second - bands[i].first + 1, std::min(kBand, h - top));
        }
        return region;
    }
};

ClockPainter::ClockPainter(const AppSettings& settings) : d(new State(settings)) {
    InstallFontSubstitutions();
    d->RebuildBuffers(QSize(settings.xSize, settings.ySize));
}
ClockPainter::~ClockPainter() = default;

void ClockPainter::Resize(QSize size) {
    size = size.boundedTo(QSize(face::kMaxFaceSide, face::kMaxFaceSide));
    if (size == QSize(d->metrics.rawWidth, d->metrics.rawHeight) && !d->faceBuffer.isNull()) return;
    d->RebuildBuffers(size);
}

void ClockPainter::Invalidate() {
    // Settings may have changed the text sizes and the shapes.
    d->metrics = BuildFaceMetrics(d->metrics.rawWidth, d->metrics.rawHeight, d->s);
    d->RebuildRegions();
    d->fullRedrawPending = true;
}

bool ClockPainter::Paint(const civil::SystemTime& t) {
    State& st = *d;
    const std::int64_t seconds = civil::ToSeconds(t);
    const bool full = st.fullRedrawPending;
    const bool minuteChanged = st.first || civil::FloorDiv(seconds, 60) != civil::FloorDiv(st.previousSeconds, 60);
    const bool secondChanged = st.first || seconds != st.previousSeconds;
    st.dialRedrawn = false;
    if (!full && !secondChanged) return false;

    const AppSettings& s = st.s;
    const FacePaint f = MakeFacePaint(s, st.metrics);
    const bool perSecond = (s.HardDisp & 4) || (s.ClockOption & 0x200) || (s.ClockOption & 0x10000);
    bool changed = false;

    if (minuteChanged || full) {
        st.DrawDialLayer(f, t, full, perSecond, minuteChanged || full);
        st.dialRedrawn = true;
        if (!perSecond) {
            st.shown = &st.faceBuffer;
            changed = true;
        }
    }

    const bool art = (s.ColorArt & 1) && !st.edgeDragging;
    const bool compare = !full && !st.dialRedrawn && st.previousSecondShown &&
                         st.previousSecond.size() == st.secondBuffer.size();
    // Without the rim, within a minute only the area the paint before
    // touched is restored from the dial; otherwise the whole face is copied.
    const bool incremental = perSecond && compare && !art && st.touchedValid;
    QRegion touched;
    if (perSecond) {
        if (incremental) {
            State::CopyArea(st.secondBuffer, st.faceBuffer, st.touched);
        } else {
            std::swap(st.secondBuffer, st.previousSecond);
            State::CopyWhole(st.secondBuffer, st.faceBuffer);
        }
        QPainter p(&st.secondBuffer);
        st.CentreOrigin(p);
        const QTransform toDevice = p.transform();
        if (s.ClockOption & 0x10000) {
            DrawHourMinuteHands(p, f, t);
            touched += HourMinuteHandsArea(toDevice, f, t);
        }
        DrawSecondHand(p, f, t);
        touched += SecondHandArea(toDevice, f, t);
        st.DrawText(p, f, t, minuteChanged || full);
        if (!st.textLayer.image.isNull())
            touched += toDevice.mapRect(QRect(st.textLayer.origin, st.textLayer.image.size()));
        touched &= st.secondBuffer.rect();
    }

    if (art) {
        // A full redraw within the same second repaints the current colour.
        const ArtColour colour = st.art.NextArtColour(secondChanged && !full);
        // Outside per-second mode the second buffer is never shown.
        if (perSecond) st.PaintColourArt(colour, f);
    }

    if (perSecond) {
        // Items drawn translucent over the keyed dial cannot make a pixel
        // opaque black; only fully opaque items need the key again.
        if (f.itemAlpha == 255) {
            if (art) KeyOutBlack(st.secondBuffer);
            else
                for (const QRect& r : touched) KeyOutBlack(st.secondBuffer, r);
        }
        if (incremental) {
            const QRegion compared = touched | st.touched;
            st.changed = st.ChangedSincePrevious(compared);
            State::CopyArea(st.previousSecond, st.secondBuffer, compared);
        } else {
            st.changed = compare ? st.ChangedSincePrevious(QRegion(st.secondBuffer.rect()))
                                 : QRegion(st.secondBuffer.rect());
            // Without the rim the next paint can start from what this one touched.
            if (!art) State::CopyWhole(st.previousSecond, st.secondBuffer);
        }
        st.touched = touched;
        st.touchedValid = !art;
        st.shown = &st.secondBuffer;
        st.previousSecondShown = true;
        changed = !st.changed.isEmpty();
    } else {
        st.previousSecondShown = false;
        if (changed) st.changed = QRegion(st.faceBuffer.rect());
    }
    if (!changed) st.changed = QRegion();

    if (secondChanged) ++st.runningSeconds;
    st.previousSeconds = seconds;
    st.first = false;
    st.fullRedrawPending = false;
    return changed;
}

const QImage& ClockPainter::Image() const { return *d->shown; }
QRegion ClockPainter::ChangedRegion() const { return d->changed; }
QRegion ClockPainter::HitRegion() const { return d->hitRegion; }
QString ClockPainter::DateText() const { return d->dateText; }
QString ClockPainter::TimeText() const { return d->timeText; }

void ClockPainter::SetBackgroundPicture(const QImage& picture) {
    d->picture = picture;
    d->fullRedrawPending = true;
}
void ClockPainter::SetEdgeDragging(bool dragging) { d->edgeDragging = dragging; }
void ClockPainter::SetEraTable(const EraTable* eras) {
    d->eras = eras;
    d->fullRedrawPending = true;
}
void ClockPainter::SetLocaleFormat(std::unique_ptr<LocaleFormat> locale) {
    if (!locale) return;
    d->locale = std::move(locale);
    d->fullRedrawPending = true;
}
face::ColorArtGenerator& ClockPainter::ArtGenerator() { return d->art; }
std::int64_t ClockPainter::RunningSeconds() const { return d->runningSeconds; }
bool ClockPainter::DialRedrawn() const { return d->dialRedrawn; }
