/*
 * Paints the dialogs' icons at run time with QPainter on a transparent pixmap. Coordinates are
 * mostly fractions of the icon's size, so the same drawing code serves each size. The tree icons
 * and the add and remove symbols share one bell outline. What is drawn first lies underneath, so
 * the order of the draw calls matters.
 */
#include "alarm/ui/alarm_dialog_icons.h"

#include "alarm/alarm_tree_item.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

// Builds the bell in a square of side s: a closed body from the top centre down the right side,
// along the rim and back up the left, then a round clapper below. At s = 16 the top is at (8,
// 1.92) and the rim runs from x = 1.6 to 14.4 at y = 12.
QPainterPath BellPath(double s) {
    QPainterPath bell;
    bell.moveTo(0.5 * s, 0.12 * s);
    bell.cubicTo(0.78 * s, 0.12 * s, 0.80 * s, 0.40 * s, 0.80 * s, 0.55 * s);
    bell.lineTo(0.90 * s, 0.75 * s);
    bell.lineTo(0.10 * s, 0.75 * s);
    bell.lineTo(0.20 * s, 0.55 * s);
    bell.cubicTo(0.20 * s, 0.40 * s, 0.22 * s, 0.12 * s, 0.5 * s, 0.12 * s);
    bell.addEllipse(QPointF(0.5 * s, 0.83 * s), 0.09 * s, 0.09 * s);
    return bell;
}

QPixmap Canvas(int size) {
    QPixmap p(size, size);
    // A new pixmap's content is undefined until it is filled; the transparent fill also gives it
    // the alpha channel the icons need.
    p.fill(Qt::transparent);
    return p;
}

}  // namespace

QIcon AlarmTreeIcon(int index, bool large) {
    const int size = large ? 24 : 16;
    QPixmap pixmap = Canvas(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    if (index == TreeImageGroup) {
        p.setPen(QPen(QColor(150, 110, 20), 1));
        p.setBrush(QColor(240, 200, 90));
        // The folder's tab goes first so that the body covers its lower edge: at size 16 the tab
        // spans y 3.52 to 6.72 and the body starts at 5.12.
        p.drawRoundedRect(QRectF(1, size * 0.22, size * 0.45, size * 0.2), 1.5, 1.5);
        p.drawRoundedRect(QRectF(1, size * 0.32, size - 2, size * 0.56), 1.5, 1.5);
        return QIcon(pixmap);
    }
    const bool selected = index == TreeImageOnSelected || index == TreeImageOffSelected || index == TreeImageOnIdleSelected;
    const bool off = index == TreeImageOff || index == TreeImageOffSelected;
    const bool idle = index == TreeImageOnIdle || index == TreeImageOnIdleSelected;
    // The translucent disc marks the selected form and must be painted before the bell, or it
    // would tint it.
    if (selected) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(70, 130, 220, 90));
        p.drawEllipse(QRectF(0.5, 0.5, size - 1, size - 1));
    }
    // Off is grey, idle pale yellow and the remaining bell pictures full yellow; selection changes
    // only the disc behind, not the bell's colours.
    const QColor fill = off ? QColor(170, 170, 170) : idle ? QColor(240, 225, 170) : QColor(245, 190, 20);
    p.setPen(QPen(off ? QColor(110, 110, 110) : QColor(150, 100, 0), 1));
    p.setBrush(fill);
    p.drawPath(BellPath(size));
    if (idle) {  // a small stroke: on, but nothing is coming
        p.setPen(QPen(QColor(200, 40, 40), large ? 2 : 1.5));
        p.drawLine(QPointF(size * 0.15, size * 0.9), QPointF(size * 0.85, size * 0.1));
    }
    return QIcon(pixmap);
}

QIcon DialogSymbolIcon(DialogSymbol symbol, int size) {
    QPixmap pixmap = Canvas(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const double s = size;
    // The stroke grows with the icon but never gets thinner than 1.5: size 24 gives 2.4, size 12
    // would give 1.2 and is raised to 1.5.
    QPen pen(QColor(40, 70, 130), std::max(1.5, s / 10.0), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    switch (symbol) {
    case DialogSymbol::Add:
    case DialogSymbol::Remove:
        p.setBrush(QColor(245, 190, 20));
        p.setPen(QPen(QColor(150, 100, 0), 1));
        // The bell is shrunk to 80 percent towards the top left, which leaves the lower right
        // corner for the plus or minus sign.
        p.drawPath(BellPath(s * 0.8));
        p.setPen(QPen(symbol == DialogSymbol::Add ? QColor(20, 140, 40) : QColor(200, 30, 30), s / 8.0));
        p.drawLine(QPointF(s * 0.55, s * 0.78), QPointF(s * 0.95, s * 0.78));
        // Remove keeps only the horizontal bar; Add crosses it at its middle, x = 0.75.
        if (symbol == DialogSymbol::Add) p.drawLine(QPointF(s * 0.75, s * 0.58), QPointF(s * 0.75, s * 0.98));
        break;
    case DialogSymbol::Up:
    case DialogSymbol::Down: {
        const bool up = symbol == DialogSymbol::Up;
        QPolygonF arrow;
        // The tip sits at 0.15 for up and 0.85 for down, while the base stays at half height; the
        // shaft then runs from the base to the opposite side.
        arrow << QPointF(s * 0.5, up ? s * 0.15 : s * 0.85) << QPointF(s * 0.15, s * 0.5) << QPointF(s * 0.85, s * 0.5);
        p.setBrush(QColor(70, 120, 200));
        p.drawPolygon(arrow);
        p.drawLine(QPointF(s * 0.5, s * 0.5), QPointF(s * 0.5, up ? s * 0.88 : s * 0.12));
        break;
    }
    case DialogSymbol::Search:
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(s * 0.15, s * 0.15, s * 0.5, s * 0.5));
        // The handle starts on the lens's rim: centre 0.4 plus radius 0.25 times 0.707 is about
        // 0.58 on both axes.
        p.drawLine(QPointF(s * 0.58, s * 0.58), QPointF(s * 0.88, s * 0.88));
        break;
    case DialogSymbol::Edit:
        p.drawLine(QPointF(s * 0.2, s * 0.8), QPointF(s * 0.8, s * 0.2));
        p.drawLine(QPointF(s * 0.15, s * 0.88), QPointF(s * 0.3, s * 0.85));
        break;
    case DialogSymbol::Browse:
        p.setBrush(QColor(240, 200, 90));
        p.drawRect(QRectF(s * 0.1, s * 0.3, s * 0.8, s * 0.55));
        break;
    case DialogSymbol::Clear:
        p.setBrush(Qt::white);
        p.drawRect(QRectF(s * 0.2, s * 0.2, s * 0.6, s * 0.6));
        break;
    case DialogSymbol::Play: {
        QPolygonF tri;
        tri << QPointF(s * 0.25, s * 0.15) << QPointF(s * 0.85, s * 0.5) << QPointF(s * 0.25, s * 0.85);
        p.setBrush(QColor(40, 150, 60));
        p.setPen(QPen(QColor(20, 90, 30), 1));
        p.drawPolygon(tri);
        break;
    }
    case DialogSymbol::Stop:
        p.setBrush(QColor(200, 40, 40));
        p.setPen(QPen(QColor(120, 20, 20), 1));
        p.drawRect(QRectF(s * 0.2, s * 0.2, s * 0.6, s * 0.6));
        break;
    case DialogSymbol::Calendar:
        p.setBrush(Qt::white);
        p.drawRect(QRectF(s * 0.1, s * 0.15, s * 0.8, s * 0.75));
        p.setBrush(QColor(200, 50, 50));
        p.drawRect(QRectF(s * 0.1, s * 0.15, s * 0.8, s * 0.2));
        // Two rows of three day dots, at x = 0.28, 0.50, 0.72 and y = 0.55, 0.75. The wide round
        // pen set above is still active, which makes each point a visible dot.
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 3; ++c) p.drawPoint(QPointF(s * (0.28 + 0.22 * c), s * (0.55 + 0.2 * r)));
        break;
    }
    return QIcon(pixmap);
}
