// Stand-in face until the full painting pipeline lands: a plain dial of the
// background colour, so that the window, its tick and its regions work.
#include "face/ui/clock_painter.h"

#include <QPainter>
#include <QPainterPath>

struct ClockPainter::State {
    const AppSettings& settings;
    QImage image;
    std::int64_t lastSecond = -1;
    bool dirty = true;
};

ClockPainter::ClockPainter(const AppSettings& settings) : d(new State{settings, {}, -1, true}) {
    Resize(QSize(settings.xSize, settings.ySize));
}
ClockPainter::~ClockPainter() = default;

void ClockPainter::Resize(QSize size) {
    if (d->image.size() == size) return;
    d->image = QImage(size, QImage::Format_ARGB32_Premultiplied);
    d->dirty = true;
}

void ClockPainter::Invalidate() { d->dirty = true; }

bool ClockPainter::Paint(const civil::SystemTime& t) {
    const std::int64_t second = civil::ToSeconds(t);
    if (second == d->lastSecond && !d->dirty) return false;
    d->lastSecond = second;
    d->dirty = false;
    d->image.fill(Qt::transparent);
    QPainter p(&d->image);
    p.setRenderHint(QPainter::Antialiasing);
    const auto& c = d->settings.Colors[Color];
    p.setBrush(QColor(c.r & 255, c.g & 255, c.b & 255));
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(1, 1, d->image.width() - 2, d->image.height() - 2), 11, 11);
    return true;
}

const QImage& ClockPainter::Image() const { return d->image; }

QRegion ClockPainter::HitRegion() const {
    QPainterPath path;
    path.addRoundedRect(QRectF(0, 0, d->image.width(), d->image.height()), 12, 12);
    return QRegion(path.toFillPolygon().toPolygon());
}

QString ClockPainter::DateText() const { return QString(); }
QString ClockPainter::TimeText() const { return QString(); }
