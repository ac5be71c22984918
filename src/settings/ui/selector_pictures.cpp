/*
 * Draws the small icons that stand for the settings pages. SelectorPicture looks up a colour and a
 * character by index, then paints a rounded tile with the character centred on it, everything
 * scaled from the requested size.
 */
#include "settings/ui/selector_pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

struct Look {
    QColor fill;
    // Points at a string literal, which lives as long as the program, so copying a Look is fine.
    const char16_t* glyph;
};

// A coloured tile with one character of the page's subject.
Look LookOf(int index) {
    switch (index) {
    case 0: return {QColor(40, 110, 200), u"i"};
    case 1: return {QColor(210, 70, 60), u"色"};
    case 2: return {QColor(60, 150, 90), u"絵"};
    case 3: return {QColor(120, 90, 170), u"字"};
    case 4: return {QColor(220, 150, 30), u"♪"};
    case 5: return {QColor(70, 140, 160), u"±"};
    case 6: return {QColor(90, 100, 120), u"◷"};
    case 7: return {QColor(200, 60, 100), u"暦"};
    case 8: return {QColor(170, 110, 60), u"日"};
    case 9: return {QColor(40, 130, 190), u"世"};
    case 10: return {QColor(130, 130, 200), u"効"};
    case 11: return {QColor(100, 170, 150), u"〜"};
    case 12: return {QColor(110, 110, 110), u"他"};
    // Any other index, negative ones included, gets the star.
    default: return {QColor(200, 120, 200), u"★"};
    }
}

}  // namespace

QIcon SelectorPicture(int index, int size) {
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const Look look = LookOf(index);
    // The inset leaves room for the outline: at size 32 the box runs from 1.5 to 30.5, and with
    // its one-pixel pen covers 1 to 31, keeping a clear pixel on each side.
    const QRectF box(1.5, 1.5, size - 3, size - 3);
    QLinearGradient g(box.topLeft(), box.bottomRight());
    g.setColorAt(0, look.fill.lighter(135));
    g.setColorAt(1, look.fill.darker(115));
    p.setPen(QPen(look.fill.darker(150), 1));
    p.setBrush(g);
    p.drawRoundedRect(box, size / 5.0, size / 5.0);
    QFont f = p.font();
    // Pixels, not points, so the character follows the tile and not the display's resolution: size
    // 32 gives 18.
    f.setPixelSize(size * 9 / 16);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(box, Qt::AlignCenter, QString::fromUtf16(look.glyph));
    // Painting must end before the pixmap is handed to the icon.
    p.end();
    return QIcon(pm);
}
