// Draws the sun (a disc with short rays) and the crescent moon once.
#include "zone/ui/day_night_pictures.h"

#include "zone/world_clock_rows.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace {

QImage Blank() {
    QImage img(kDayNightPictureWidth, kDayNightPictureHeight, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels until it is filled.
    img.fill(Qt::transparent);
    return img;
}

QImage DrawSun() {
    QImage img = Blank();
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c(8, 10);
    p.setPen(QPen(QColor(255, 150, 0), 1.3, Qt::SolidLine, Qt::RoundCap));
    // Eight rays 45 degrees apart, from radius 5.6 to 7.4. They start clear of the disc of radius
    // 4.2 and reach x = 15.4 at most, within the 16 pixels.
    for (int i = 0; i < 8; ++i) {
        const double a = i * M_PI / 4;
        p.drawLine(c + QPointF(std::cos(a) * 5.6, std::sin(a) * 5.6), c + QPointF(std::cos(a) * 7.4, std::sin(a) * 7.4));
    }
    p.setPen(QPen(QColor(230, 120, 0), 1));
    p.setBrush(QColor(255, 210, 40));
    p.drawEllipse(c, 4.2, 4.2);
    return img;
}

QImage DrawMoon() {
    QImage img = Blank();
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath full;
    full.addEllipse(QPointF(8, 10), 6, 6);
    QPainterPath bite;
    // The smaller circle, shifted right and up, cuts the disc so that the crescent stays at the
    // lower left.
    bite.addEllipse(QPointF(11, 8), 5, 5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 240, 150));
    p.drawPath(full.subtracted(bite));
    return img;
}

}  // namespace

const QImage& SunPicture() {
    // Drawn at the first call and kept, so the reference stays valid for later callers.
    static const QImage img = DrawSun();
    return img;
}

const QImage& MoonPicture() {
    static const QImage img = DrawMoon();
    return img;
}
