#include "app/ui/clock_cursor.h"

#include "platform/gui/png_image.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

QCursor ClockCursor() {
    // An arrow with a small clock face at its tail.
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath arrow;
    arrow.moveTo(1, 1);
    arrow.lineTo(1, 17);
    arrow.lineTo(5, 13);
    arrow.lineTo(8, 20);
    arrow.lineTo(11, 19);
    arrow.lineTo(8, 12);
    arrow.lineTo(13, 12);
    arrow.closeSubpath();
    p.setPen(QPen(Qt::white, 1.2));
    p.setBrush(Qt::black);
    p.drawPath(arrow);
    const QRectF face(15, 15, 15, 15);
    p.setBrush(QColor(255, 255, 240));
    p.setPen(QPen(Qt::black, 1.3));
    p.drawEllipse(face);
    p.drawLine(face.center(), face.center() + QPointF(0, -5));
    p.drawLine(face.center(), face.center() + QPointF(4, 0));
    p.end();
    return QCursor(pm, 1, 1);
}

void EnsureResources() {
    // The pictures live in a static library, whose resource table the linker
    // keeps only when something refers to it.
    static const bool once = [] {
        Q_INIT_RESOURCE(resources);
        return true;
    }();
    (void)once;
}

QIcon ProgramIcon() {
    // Start-up makes it the application's icon; every window and menu after
    // that shares it instead of decoding the pictures again.
    if (const QIcon made = QGuiApplication::windowIcon(); !made.isNull()) return made;
    EnsureResources();
    // The sizes rendered at build time; the scalable icon only where they are
    // missing (its engine loads the picture plugins).
    QIcon icon;
    for (int size : {16, 22, 24, 32, 48, 64, 128}) {
        const QImage image = ReadPngFile(QStringLiteral(":/icons/png/%1x%1.png").arg(size));
        if (!image.isNull()) icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon.isNull() ? QIcon(QStringLiteral(":/icons/marvolin.svg")) : icon;
}
