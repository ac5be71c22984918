// Helpers of the face render tests: paint a face once and read its pixels.
#pragma once

#include "face/ui/clock_painter.h"
#include "platform/civil_time.h"
#include "store/app_settings.h"

#include <QColor>
#include <QImage>
#include <QDir>
#include <QString>
#include <cstdlib>

namespace facetest {

// The clock time of the render tests: 2026-01-05 (a Monday) 14:07:09.
inline civil::SystemTime TestTime() { return civil::FromSeconds(civil::ToSeconds(2026, 1, 5, 14, 7, 9)); }

// Settings without the colour art, so that the dial keeps its own colour.
inline AppSettings PlainSettings() {
    AppSettings s;
    s.ColorArt = 0;
    return s;
}

// One full paint; the image is written to $MARVOLIN_FACE_DUMP/<name>.png when
// that variable is set, for looking at it.
inline QImage PaintOnce(const AppSettings& s, const civil::SystemTime& t = TestTime(), const QString& name = {});

// The colour of `c` drawn with opacity `alpha` over `under` (both opaque).
inline QColor Over(const QColor& c, int alpha, const QColor& under);

// Whether the pixel is within `tolerance` of the colour on every channel.
inline bool Near(QRgb pixel, const QColor& c, int tolerance = 6);

// The number of pixels in a box around (x, y) near the colour.
inline int CountNear(const QImage& img, int x, int y, int radius, const QColor& c, int tolerance = 6);

inline QColor Entry(const AppSettings& s, int i) {
    return QColor(s.Colors[i].r & 255, s.Colors[i].g & 255, s.Colors[i].b & 255);
}

inline QImage PaintOnce(const AppSettings& s, const civil::SystemTime& t, const QString& name) {
    ClockPainter painter(s);
    painter.Resize(QSize(s.xSize, s.ySize));
    painter.Paint(t);
    QImage img = painter.Image().convertToFormat(QImage::Format_ARGB32);
    const QString dump = qEnvironmentVariable("MARVOLIN_FACE_DUMP");
    if (!dump.isEmpty() && !name.isEmpty()) {
        QDir().mkpath(dump);
        img.save(dump + QLatin1Char('/') + name + QStringLiteral(".png"));
    }
    return img;
}

inline QColor Over(const QColor& c, int alpha, const QColor& under) {
    auto mix = [&](int a, int b) { return (a * alpha + b * (255 - alpha) + 127) / 255; };
    return QColor(mix(c.red(), under.red()), mix(c.green(), under.green()), mix(c.blue(), under.blue()));
}

inline bool Near(QRgb p, const QColor& c, int tol) {
    return qAlpha(p) == 255 && std::abs(qRed(p) - c.red()) <= tol && std::abs(qGreen(p) - c.green()) <= tol &&
           std::abs(qBlue(p) - c.blue()) <= tol;
}

inline int CountNear(const QImage& img, int x, int y, int radius, const QColor& c, int tol) {
    int n = 0;
    for (int yy = y - radius; yy <= y + radius; ++yy)
        for (int xx = x - radius; xx <= x + radius; ++xx)
            if (img.rect().contains(xx, yy) && Near(img.pixel(xx, yy), c, tol)) ++n;
    return n;
}

}  // namespace facetest
