/*
 * Paints a preview of one colour entry. Show stores the entry, text, font and optional live colour
 * and schedules a repaint; paintEvent then works from that stored state in layers: background, the
 * clock's hand, marks or time, the sample text, and last the border, so that nothing covers it.
 * Entry colours come from ColourOf, which reads the settings at paint time, so a changed setting
 * becomes visible only with the next repaint.
 */
#include "settings/ui/color_sample.h"

#include "settings/color_groups.h"

#include <QPainter>
#include <QRadialGradient>

namespace settings {

// The settings are kept by reference, not copied, so they must outlive this widget.
ColorSample::ColorSample(const AppSettings& settings, QWidget* parent) : QWidget(parent), s_(settings) {
    setMinimumHeight(56);
}

void ColorSample::Show(int entry, const QString& text, const QFont& font, std::optional<RgbValue> live) {
    entry_ = entry;
    text_ = text;
    font_ = font;
    live_ = live;
    update();
}

QColor ColorSample::ColourOf(int entry) const {
    // The live colour replaces the edited entry wherever it is used, so it also recolours the fill
    // when that entry is a background. The masks keep each component within QColor's 0..255; 300
    // would become 44.
    if (live_ && entry == entry_) return QColor(live_->r & 0xFF, live_->g & 0xFF, live_->b & 0xFF);
    const SettingsColor& c = s_.Colors[entry];
    return QColor(c.r & 0xFF, c.g & 0xFF, c.b & 0xFF);
}

void ColorSample::DrawClockItem(QPainter& p, const QRect& r) const {
    // The clock's own entries show their item on the dial's colour.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QColor c = ColourOf(entry_);
    const QPointF mid = QRectF(r).center();
    switch (entry_) {
    case MinHandColor: case HandMColor: case HourHandColor: case HandColor: case SecHandColor: case SecColor: {
        const bool second = entry_ == SecHandColor || entry_ == SecColor;
        p.setPen(QPen(c, second ? 2 : 6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(mid.x() - r.width() * 0.3, mid.y()), QPointF(mid.x() + r.width() * 0.3, mid.y()));
        break;
    }
    case ScaleColor: case Scale5Color: {
        const double d = entry_ == ScaleColor ? 3 : 7;
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        // Seven dots sit a ninth of the width apart: at width 180 they run from 60 pixels left of
        // the centre to 60 right of it.
        for (int i = -3; i <= 3; ++i) p.drawEllipse(QPointF(mid.x() + i * r.width() / 9.0, mid.y()), d / 2, d / 2);
        break;
    }
    default: {
        QFont f(s_.FontName);
        f.setBold(s_.Bold != 0);
        f.setItalic(s_.Italic != 0);
        // The floor of 10 also keeps zero and negative sizes away from setPixelSize, which does
        // not accept them.
        f.setPixelSize(std::max<int>(s_.FontSize, 10));
        p.setFont(f);
        p.setPen(c);
        p.drawText(r, Qt::AlignCenter, QStringLiteral("10:08"));
        break;
    }
    }
    p.restore();
}

void ColorSample::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // One pixel is taken off because drawRect's outline extends one pixel past the rectangle's
    // width and height.
    const QRect r = rect().adjusted(0, 0, -1, -1);
    const int back = SampleBackgroundEntry(entry_);
    p.fillRect(r, ColourOf(back));
    if (back == Color || back == Color2) {
        // As the dial fills itself: the background, with the second
        // background as a radial gradient from the centre when it differs.
        const QColor outer = ColourOf(Color), inner = ColourOf(Color2);
        p.fillRect(r, outer);
        if (inner != outer) {
            QRadialGradient g(QRectF(r).center(), std::max(r.width(), r.height()) / 2.0);
            g.setColorAt(0, inner);
            g.setColorAt(1, outer);
            p.fillRect(r, g);
        }
    }
    // This range test depends on the order of the entry constants. An entry inside the range that
    // DrawClockItem does not name is drawn as the time text.
    if (entry_ >= MinHandColor && entry_ <= DigShadowColor) DrawClockItem(p, r);
    const int textEntry = SampleTextEntry(entry_);
    if (textEntry >= 0 && !text_.isEmpty()) {
        p.setFont(font_);
        p.setPen(ColourOf(textEntry));
        p.drawText(r.adjusted(6, 0, -4, 0), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, text_);
    }
    p.setPen(palette().color(QPalette::Mid));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r);
}

}  // namespace settings
