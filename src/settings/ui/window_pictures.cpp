/*
 * Draws a simple icon for one window onto a transparent square pixmap. Most lengths are fractions
 * of size, so that the shapes grow with it, and the cases start from the same inset rectangle r
 * and thin grey pen.
 */
#include "settings/ui/window_pictures.h"

#include <QFont>
#include <QPainter>

namespace settings {

QPixmap WindowPicture(TranslucentWindow w, int size) {
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // The inset keeps the outline and its smoothed edge inside the picture: size 32 gives a square
    // from 1.5 to 30.5.
    const QRectF r(1.5, 1.5, size - 3, size - 3);
    p.setPen(QPen(QColor(60, 60, 60), 1));
    switch (w) {
    case TranslucentWindow::Clock:
        p.setBrush(QColor(255, 250, 220));
        p.drawEllipse(r);
        // The y axis grows downwards, so the negative offset points up; with the shorter line to
        // the right, the hands show three o'clock.
        p.drawLine(r.center(), r.center() + QPointF(0, -size * 0.3));
        p.drawLine(r.center(), r.center() + QPointF(size * 0.22, 0));
        break;
    case TranslucentWindow::Message:
        p.setBrush(QColor(255, 255, 200));
        p.drawRoundedRect(r.adjusted(0, 2, 0, -3), 3, 3);
        p.drawLine(QPointF(size * 0.25, size * 0.45), QPointF(size * 0.75, size * 0.45));
        break;
    case TranslucentWindow::Timer:
        p.setBrush(QColor(220, 235, 255));
        p.drawRect(r.adjusted(0, size * 0.25, 0, -size * 0.25));
        p.setBrush(QColor(80, 140, 220));
        p.drawRect(QRectF(r.left() + 2, size * 0.55, size * 0.5, size * 0.12));
        break;
    case TranslucentWindow::Calendar:
        p.setBrush(Qt::white);
        p.drawRect(r);
        p.fillRect(QRectF(r.left(), r.top(), r.width(), size * 0.25), QColor(200, 80, 80));
        // The two lines lie at 0.5 and 0.75 of size, below the coloured band at the top.
        for (int i = 1; i < 3; ++i) p.drawLine(QPointF(r.left(), size * (0.25 + i * 0.25)), QPointF(r.right(), size * (0.25 + i * 0.25)));
        break;
    case TranslucentWindow::DayCalendar:
        p.setBrush(Qt::white);
        p.drawRect(r);
        p.setPen(QColor(200, 40, 40));
        p.setFont(QFont(p.font().family(), -1));
        p.drawText(r, Qt::AlignCenter, QStringLiteral("1"));
        break;
    case TranslucentWindow::WorldClock:
        p.setBrush(QColor(200, 230, 255));
        p.drawEllipse(r);
        p.drawLine(QPointF(r.left(), r.center().y()), QPointF(r.right(), r.center().y()));
        p.drawEllipse(QRectF(r.center().x() - size * 0.18, r.top(), size * 0.36, r.height()));
        break;
    }
    return pm;
}

}  // namespace settings
