#include "face/ui/clock_painter.h"

#include "face/text_contrast.h"

#include "face/digital_text.h"
#include "face/face_geometry.h"
#include "face/face_random.h"
#include "face/year_text.h"
#include "face/ui/background_picture.h"
#include "face/ui/face_drawing.h"
#include "face/ui/face_fonts.h"
#include "face/ui/face_regions.h"
#include "platform/gui/font_substitution.h"
#include "platform/locale_format.h"

#include <QPainter>
#include <QRandomGenerator>
#include <algorithm>
#include <array>
#include <cstring>
#include <utility>
#include <vector>

using namespace face;

namespace {

// What the dial below the hands and the text is drawn from, besides the
// background picture: the settings read by the dial fill, the scales and the
// fonts, and the drawing size.
struct DialInputs {
    std::int16_t style = 0, hard5HourSize = 0, hard5HourFontSize = 0, blendAlpha = 0;
    std::int32_t scaleDisp = 0, hardNumber = 0;
    std::array<SettingsColor, ColorCount> colours{};
    QString fontName;
    std::int16_t fontSize = 0, jisFont = 0, italic = 0, underline = 0, bold = 0, backBitmap = 0;
    int width = 0, height = 0, digitalFontHeight = 0;
    bool operator==(const DialInputs&) const = default;
};

DialInputs DialInputsOf(const AppSettings& s, const FaceMetrics& m) {
    return {s.Style,    s.Hard5HourSize, s.Hard5HourFontSize, s.BlendAlpha, s.ScaleDisp, s.HardNumber,
            s.Colors,   s.FontName,      s.FontSize,          s.JisFont,    s.Italic,    s.Underline,
            s.Bold,     s.BackBitmap,    m.width,             m.height,     m.digitalFontHeight};
}

}  // namespace

struct ClockPainter::State {
    const AppSettings& s;
    FaceMetrics metrics;
    // The placed background picture: made by the first placing, as only a
    // face with a picture needs it.
    QImage background;
    QImage faceBuffer, secondBuffer;
    // The dial with its scales, without the hands and the text, kept from
    // one minute to the next (valid with `dialBaseReady`): each minute the
    // face buffer starts as a copy of it.
    QImage dialBase;
    DialInputs dialBaseInputs;
    bool dialBaseReady = false;
    // Within a minute the second buffer differs from the face buffer only by
    // the moving items (`touched`) and the text (`textArea`): a paint draws
    // again just the old and new areas of the moving items and hands on what
    // it drew. After a dial redraw, or when the rim turns on or off, a paint
    // builds into the other buffer from a whole copy of the face and compares
    // the result with the buffer shown before, so that only what changed is
    // handed on to the window. The other buffer is made when a paint first
    // needs it: with the rim, the rim buffer is the one shown and the second
    // buffer is never built into while the window shows it.
    QImage previousSecond;
    bool previousSecondShown = false;
    // With the rim, the second buffer holds the face and the moving items
    // without it; `under` keeps what stays of those below the rim's pixels
    // (valid with `rimReady`), and the rim buffer, which is shown, adds the
    // colour of the second to that.
    QImage underBuffer, rimBuffer;
    bool rimReady = false;
    ArtColour rimColour;
    bool touchedWithArt = false;  // whether `touched` was drawn for a paint with the rim
    BandArea touched;
    QRect textArea;  // where the second buffer shows the text layer
    QRegion changed;
    const QImage* shown = nullptr;
    bool fullRedrawPending = true;
    bool first = true;
    bool dialRedrawn = false;
    std::int64_t previousSeconds = 0;
    QString dateText, timeText;
    bool textsBuilt = false, textsAdjusted = false;  // what the texts were last built for
    DigitalLines lines;
    TextLayer textLayer;
    bool textLayerValid = false;
    QColor textOutline;  // the outline the text layer was drawn with

    // The outline the text needs under the rim colour `c`: where the text
    // stands under the rim and the colour leaves it too little contrast
    // against the dial colour behind it.
    QColor TextOutlineUnderArt(const FacePaint& f, const ArtColour& c, const QRect& area) {
        if (area.isEmpty() || (s.BackBitmap == 2 && !picture.isNull())) return {};
        if (f.itemAlpha / 3 != artLayerAlpha) BuildArtLayer(f.itemAlpha / 3);
        // The rim layer's coverage where the text stands (its regions overlap,
        // so it may be more than one region's share).
        const QPoint centre = area.center();
        if (!QRect(0, 0, metrics.width, metrics.height).contains(centre)) return {};
        const int coverage = CoverageAt(artRuns, metrics.width, centre);
        if (coverage == 0) return {};
        const QColor text = f.colours[DigColor], dial = f.colours[Color];
        const std::optional<ArtColour> outline =
            ReadableTextOutline({text.red(), text.green(), text.blue()}, f.itemAlpha,
                                {dial.red(), dial.green(), dial.blue()}, c, coverage);
        return outline ? QColor(outline->red, outline->green, outline->blue, f.itemAlpha) : QColor();
    }
    FaceFonts fonts;
    QRegion hitRegion;
    std::array<QPainterPath, 3> artRegions;
    // The three rim regions filled at the rim's opacity make one layer whose
    // alpha is the rim's coverage; it is kept as runs of equal alpha, so that
    // each second's blend touches only the rim's own pixels in one pass.
    QRect artBounds;
    int artLayerAlpha = -1;
    std::vector<ArtRun> artRuns;
    QImage picture;
    bool edgeDragging = false;
    const EraTable* eras = nullptr;
    EraTable noEras;
    std::unique_ptr<LocaleFormat> locale = MakeSystemLocaleFormat();
    StdFaceRandom random{QRandomGenerator::global()->generate()};
    ColorArtGenerator art{random};
    std::int64_t runningSeconds = 0;

    ClockPainter::ImageMaker shownImages;

    State(const AppSettings& settings, ClockPainter::ImageMaker maker) : s(settings), shownImages(maker) {}

    // A buffer that may be shown.
    QImage MakeShown(QSize size) const {
        QImage image = shownImages ? shownImages(size) : QImage();
        if (image.isNull() || image.format() != QImage::Format_ARGB32_Premultiplied)
            image = QImage(size, QImage::Format_ARGB32_Premultiplied);
        return image;
    }

    void RebuildBuffers(QSize size) {
        metrics = BuildFaceMetrics(size.width(), size.height(), s);
        const QSize drawing(metrics.width, metrics.height);
        // Made by the first paint that needs them.
        underBuffer = rimBuffer = background = previousSecond = QImage();
        dialBaseReady = false;
        dialBase = QImage(drawing, QImage::Format_ARGB32_Premultiplied);
        for (QImage* img : {&faceBuffer, &secondBuffer}) *img = MakeShown(drawing);
        for (QImage* img : {&faceBuffer, &dialBase, &secondBuffer}) img->fill(Qt::transparent);
        shown = &faceBuffer;
        previousSecondShown = false;
        rimReady = false;
        RebuildRegions();
        fullRedrawPending = true;
    }

    void RebuildRegions() {
        hitRegion = BuildHitRegion(s.Style, metrics.width, metrics.height);
        artRegions = BuildArtRegions(s.Style, s.ColorArtStyle, s.ColorArt, metrics.width, metrics.height);
        artLayerAlpha = -1;
    }

    void BuildArtLayer(int alpha) {
        QImage artLayer(metrics.width, metrics.height, QImage::Format_ARGB32_Premultiplied);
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
        rimReady = false;
    }

    void CentreOrigin(QPainter& p) const {
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.translate(metrics.width / 2, metrics.height / 2);
    }

    // Rebuilds the texts; true when what is shown changed.
    bool BuildTexts(const civil::SystemTime& t, bool minuteChanged) {
        // Within a minute only a time with seconds, or the mark of an
        // adjusted clock coming or going, can change what the texts say.
        const bool adjusted = s.AdjustOffset() != 0;
        if (textsBuilt && !minuteChanged && !(s.ClockOption & 0x200) && adjusted == textsAdjusted) return false;
        textsBuilt = true;
        textsAdjusted = adjusted;
        if (minuteChanged)
            dateText = FormatDateText(s, t, ClockYearText(s, t, eras ? *eras : noEras), *locale);
        timeText = FormatTimeText(s, t, adjusted, *locale);
        const QString oneLine = FormatOneLineText(s, dateText, timeText);
        // Each line keeps to the face's width, with two stroke units free on either side.
        const int room = metrics.width - 4 * metrics.strokeUnit;
        const QFont dateFont = FitFontToWidth(fonts.small, dateText, room);
        const QFont timeFont = FitFontToWidth(fonts.digital, timeText, room);
        const QFont oneLineFont = FitFontToWidth(fonts.digital, oneLine, room);
        const bool changed = lines.date.text != dateText || lines.time.text != timeText ||
                             lines.oneLine.text != oneLine || lines.time.font != timeFont ||
                             lines.date.font != dateFont || lines.oneLine.font != oneLineFont;
        lines.date.Set(dateText, dateFont);
        lines.time.Set(timeText, timeFont);
        lines.oneLine.Set(oneLine, oneLineFont);
        return changed;
    }

    // The text layer is drawn again when the texts change and with every
    // dial, which is where colours, fonts and sizes may have changed.
    // Returns whether it was.
    bool PrepareText(const FacePaint& f, const civil::SystemTime& t, bool minuteChanged) {
        if (!BuildTexts(t, minuteChanged) && textLayerValid) return false;
        RenderTextLayer(textLayer, f, lines);
        textLayerValid = true;
        return true;
    }
    void DrawText(QPainter& p, const FacePaint& f, const civil::SystemTime& t, bool minuteChanged) {
        PrepareText(f, t, minuteChanged);
        DrawTextLayer(p, textLayer);
    }
    // Where the text layer lies in the buffers.
    QRect TextArea(const QTransform& toDevice) const {
        if (textLayer.image.isNull()) return {};
        return toDevice.mapRect(QRect(textLayer.origin, textLayer.image.size())) & secondBuffer.rect();
    }

    // The dial, its border and its scales.
    void DrawDialBase(const FacePaint& f, bool full) {
        dialBase.fill(Qt::transparent);
        QPainter p(&dialBase);
        p.setRenderHint(QPainter::Antialiasing);
        if (s.BackBitmap == 2 && !picture.isNull()) {
            if (!edgeDragging && full) PlacePicture(f);
            if (!background.isNull()) p.drawImage(0, 0, background);
            CutOutsideDial(p, f);
            DrawDialBorder(p, f);
        } else {
            FillDial(p, f);
        }
        fonts = BuildFaceFonts(s, metrics.digitalFontHeight);
        CentreOrigin(p);
        DrawScales(p, f, fonts);
    }

    void DrawDialLayer(const FacePaint& f, const civil::SystemTime& t, bool full, bool perSecond, bool minuteChanged) {
        const DialInputs inputs = DialInputsOf(s, metrics);
        if (full || !dialBaseReady || inputs != dialBaseInputs) {
            DrawDialBase(f, full);
            dialBaseInputs = inputs;
            dialBaseReady = true;
        }
        CopyWhole(faceBuffer, dialBase);
        textLayerValid = false;
        QPainter p(&faceBuffer);
        CentreOrigin(p);
        if (!(s.ClockOption & 0x10000)) DrawHourMinuteHands(p, f, t);
        if (!perSecond) DrawText(p, f, t, minuteChanged);
        p.end();
        KeyOutBlack(faceBuffer);
    }

    void PlacePicture(const FacePaint& f) {
        // The picture in its sizing mode; where it cannot be drawn the
        // background colour stands in.
        if (background.size() != dialBase.size())
            background = QImage(dialBase.size(), QImage::Format_ARGB32_Premultiplied);
        background.fill(Qt::transparent);
        QPainter p(&background);
        if (!DrawBackgroundPicture(p, picture, s.BackBitmapSettings, background.size()))
            p.fillRect(background.rect(), f.colours[Color]);
    }

    static void CopyWhole(QImage& to, const QImage& from) {
        std::memcpy(to.bits(), from.constBits(), static_cast<size_t>(from.sizeInBytes()));
    }
    // Copies `area` (inside both images, which have the same size).
    static void CopyArea(QImage& to, const QImage& from, const QRegion& area) {
        // The rows are found from the first one: each scanLine() call on an
        // image that may be written asks whether it is shared.
        uchar* const toBits = to.bits();
        const uchar* const fromBits = from.constBits();
        const qsizetype toStride = to.bytesPerLine(), fromStride = from.bytesPerLine();
        for (const QRect& r : area)
            for (int y = r.top(); y <= r.bottom(); ++y)
                std::memcpy(toBits + y * toStride + r.left() * 4, fromBits + y * fromStride + r.left() * 4,
                            size_t(r.width()) * 4);
    }

    // Shows the second buffer with the rim in colour `c` in the rim buffer.
    // `redrawn` is what changed in the second buffer since the paint before,
    // or null when all of it may have; `recompose` is where the rim buffer is
    // composed afresh from the second buffer although that did not change
    // there (where the paint before drew over the rim). Returns what changed
    // in the rim buffer.
    QRegion PaintColourArt(const ArtColour& c, const FacePaint& f, const QRegion* redrawn, const QRegion& recompose) {
        const int alpha = f.itemAlpha / 3;
        if (alpha != artLayerAlpha) BuildArtLayer(alpha);
        const bool key = f.itemAlpha == 255;
        const QRgb colour = qRgb(c.red, c.green, c.blue);
        if (rimBuffer.size() != secondBuffer.size()) {
            rimBuffer = MakeShown(secondBuffer.size());
            underBuffer = QImage(secondBuffer.size(), QImage::Format_ARGB32_Premultiplied);
            rimReady = false;
        }
        if (!redrawn || !rimReady) {
            KeepUnderRuns(secondBuffer, underBuffer, artRuns, nullptr);
            CopyWhole(rimBuffer, secondBuffer);
            if (key) KeyOutBlack(rimBuffer);
            AddColourOverRuns(rimBuffer, underBuffer, artRuns, colour, key, nullptr);
            rimReady = true;
            rimColour = c;
            return QRegion(rimBuffer.rect());
        }
        // What stays below the rim is kept up to date where the second buffer
        // changed, so it holds for the whole rim.
        KeepUnderRuns(secondBuffer, underBuffer, artRuns, redrawn);
        const QRegion composed = *redrawn | recompose;
        CopyArea(rimBuffer, secondBuffer, composed);
        if (key)
            for (const QRect& r : composed) KeyOutBlack(rimBuffer, r);
        if (c == rimColour) {
            AddColourOverRuns(rimBuffer, underBuffer, artRuns, colour, key, &composed);
            return composed;
        }
        AddColourOverRuns(rimBuffer, underBuffer, artRuns, colour, key, nullptr);
        rimColour = c;
        return composed | artBounds;
    }

    // What differs within `area` between the new second buffer and the one
    // shown before, in bands of rows, each cut to the columns that changed
    // (a few rectangles for the window to copy).
    QRegion ChangedSincePrevious(const QImage& now, const QImage& before, const QRegion& area) const {
        constexpr int kBand = 32;
        const int w = now.width(), h = now.height();
        std::vector<std::pair<int, int>> bands(size_t((h + kBand - 1) / kBand), {w, -1});
        for (const QRect& rect : area) {
            for (int y = rect.top(); y <= rect.bottom(); ++y) {
                const auto* a = reinterpret_cast<const quint32*>(now.constScanLine(y));
                const auto* b = reinterpret_cast<const quint32*>(before.constScanLine(y));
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

ClockPainter::ClockPainter(const AppSettings& settings, ImageMaker shownImages) : d(new State(settings, shownImages)) {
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
    const bool compare =
        !full && !st.dialRedrawn && st.previousSecondShown && st.shown->size() == st.secondBuffer.size();
    // Within a minute only the areas of the moving items are drawn again;
    // otherwise the whole face is copied.
    const bool incremental = perSecond && compare && st.touchedWithArt == art;
    const QImage* before = st.shown;
    BandArea touched(st.secondBuffer.size());  // where this paint drew the moving items
    QRegion redrawn;  // what an incremental paint drew again
    // A full redraw within the same second repaints the current colour.
    const ArtColour colour = art ? st.art.NextArtColour(secondChanged && !full) : ArtColour{};
    if (perSecond) {
        const QPoint centre(st.metrics.width / 2, st.metrics.height / 2);
        const bool handsOnMinute = (s.ClockOption & 0x10000) != 0;
        const MovingHands moving = MovingHandsAt(f, t, handsOnMinute);
        AddMovingHandsArea(touched, centre, moving);
        FacePaint textPaint = f;
        textPaint.textOutline = st.textOutline;
        bool textChanged = st.PrepareText(textPaint, t, minuteChanged || full);
        const QRect textArea = st.TextArea(QTransform::fromTranslate(centre.x(), centre.y()));
        // The text under the rim's colour gets an outline where that colour
        // leaves it too little contrast; the layer is drawn again when that
        // changes (its place and size stay).
        const QColor outline = art ? st.TextOutlineUnderArt(f, colour, textArea) : QColor();
        if (outline != st.textOutline) {
            st.textOutline = textPaint.textOutline = outline;
            RenderTextLayer(st.textLayer, textPaint, st.lines);
            textChanged = true;
        }
        if (incremental) {
            // Everything else already shows this second: only the moving
            // items of the paint before and of this one are drawn again, and
            // the text where it changed.
            BandArea again = touched;
            again.Unite(st.touched);
            if (textChanged) {
                again.AddRect(st.textArea);
                again.AddRect(textArea);
            }
            redrawn = again.ToRegion();
            State::CopyArea(st.secondBuffer, st.faceBuffer, redrawn);
        } else {
            if (before == &st.secondBuffer) {
                if (st.previousSecond.size() != st.secondBuffer.size())
                    st.previousSecond = st.MakeShown(st.secondBuffer.size());
                std::swap(st.secondBuffer, st.previousSecond);
                before = &st.previousSecond;
            }
            State::CopyWhole(st.secondBuffer, st.faceBuffer);
        }
        // Each second goes without a painter where it can: starting one
        // costs more than the few hundred pixels a hand covers.
        if (!incremental || !DrawMovingHandsDirect(st.secondBuffer, centre, f, moving)) {
            QPainter p(&st.secondBuffer);
            st.CentreOrigin(p);
            DrawMovingHands(p, f, moving);
            if (!incremental) DrawTextLayer(p, st.textLayer);
        }
        if (incremental) DrawTextLayerWithin(st.secondBuffer, centre, st.textLayer, redrawn);
        st.textArea = textArea;
    }

    if (perSecond && art) {
        // Text that needs its outline goes over the rim's colour, which would
        // otherwise tint it and its outline alike. The text's area is
        // composed afresh first, so that the layer is laid once over the
        // tinted face, whatever the paint before left there.
        const bool textOverRim = st.textOutline.isValid() && !st.textLayer.image.isNull() && !st.textArea.isEmpty();
        const QRegion textRegion = textOverRim ? QRegion(st.textArea) : QRegion();
        // Outside per-second mode the rim is never shown.
        st.changed = st.PaintColourArt(colour, f, incremental ? &redrawn : nullptr, textRegion);
        if (textOverRim) {
            const QPoint centre(st.metrics.width / 2, st.metrics.height / 2);
            DrawTextLayerWithin(st.rimBuffer, centre, st.textLayer, textRegion);
            st.changed |= st.textArea;
        }
        // The rim buffer was drawn over in place; any other buffer shown
        // before still holds what the window shows.
        if (!incremental && compare && before != &st.rimBuffer)
            st.changed = st.ChangedSincePrevious(st.rimBuffer, *before, st.changed);
        st.shown = &st.rimBuffer;
    } else if (perSecond) {
        // Items drawn translucent over the keyed dial cannot make a pixel
        // opaque black; only fully opaque items need the key again.
        if (f.itemAlpha == 255) {
            if (!incremental) KeyOutBlack(st.secondBuffer);
            else
                for (const QRect& r : redrawn) KeyOutBlack(st.secondBuffer, r);
        }
        if (incremental)
            st.changed = redrawn;
        else
            st.changed = compare ? st.ChangedSincePrevious(st.secondBuffer, *before, QRegion(st.secondBuffer.rect()))
                                 : QRegion(st.secondBuffer.rect());
        st.shown = &st.secondBuffer;
    }
    if (perSecond) {
        st.touched = std::move(touched);
        st.touchedWithArt = art;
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
