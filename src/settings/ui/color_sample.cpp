#include "settings/ui/color_sample.h"

#include "settings/color_groups.h"

#include <QPainter>
#include <QRadialGradient>

namespace settings {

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
    if (live_ && entry == entry_) return QColor(live_->r & 0xFF, live_->g & 0xFF, live_->b & 0xFF);
    const SettingsColor& c = s_.Colors[entry];
    return QColor(c.r & 0xFF, c.g & 0xFF, c.b & 0xFF);
}

void ColorSample::paintEvent(QPaintEvent*) {
    QPainter p(this);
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
