// Geometry of the calendar window.
#include "calendar/calendar_layout.h"

#include <algorithm>

CalendarMonthLayout LayoutCalendarMonth(int w, int h) {
    CalendarMonthLayout l;
    // The height is cut into nine units: two for the header, one for the labels and six for the
    // rows of days.
    const int d = (w - 3) / 7;   // column width
    const int e = (h - 6) / 9;   // row unit
    l.header = QRect(0, 6, w - 2 * d, 2 * e - 6);
    int spinY = 6, spinH = l.header.height();
    // Tall headers get spin buttons of 36 pixels, centred: a unit of 24 gives a header 42 high and
    // a top of 9.
    if (e > 20 && l.header.height() != 36) {
        spinY = (2 * e - 42) / 2 + 6;
        spinH = 36;
    }
    l.yearSpin = QRect(w - 49, spinY, 18, spinH);
    l.monthSpin = QRect(w - 26, spinY, 18, spinH);
    // Multiplying before dividing spreads the rounding over the columns; adding up d would let the
    // error grow to the right.
    const auto columnX = [w](int c) { return (w - 6) * c / 7 + 3; };
    for (int c = 0; c < 7; ++c) l.labels[static_cast<std::size_t>(c)] = QRect(columnX(c), 2 * e + 3, d, e);
    // 37 cells hold 31 days after at most 6 blank ones.
    for (int i = 0; i < 37; ++i) {
        const int c = i % 7;
        const int x = columnX(c);
        // Each cell ends one pixel before the next column; the last has no next column and uses d.
        const int width = c == 6 ? d - 1 : columnX(c + 1) - x - 1;
        l.cells[static_cast<std::size_t>(i)] = QRect(x, (i / 7 + 3) * e + 3, width, e - 1);
    }
    return l;
}

// An odd size loses a pixel in the halving: 401 gives two months of 200.
QRect MonthArea(int type, int index, QSize client) {
    int w = client.width(), h = client.height();
    if (type == kCalendarSideBySide) w /= 2;
    if (type == kCalendarStacked) h /= 2;
    if (index == 0) return QRect(0, 0, w, h);
    return type == kCalendarStacked ? QRect(0, h, w, h) : QRect(w, 0, w, h);
}

QSize MonthSizeOf(int xCalSize, int yCalSize) {
    return QSize(std::max(xCalSize, kCalendarMinWidth), std::max(yCalSize, kCalendarMinHeight));
}

QSize CalendarWindowSize(int type, QSize month) {
    return QSize(month.width() * (type == kCalendarSideBySide ? 2 : 1),
                 month.height() * (type == kCalendarStacked ? 2 : 1));
}

QSize StoredMonthSize(int type, QSize window) {
    return QSize(window.width() / (type == kCalendarSideBySide ? 2 : 1),
                 window.height() / (type == kCalendarStacked ? 2 : 1));
}

QSize CalendarMinimumSize(int type) { return CalendarWindowSize(type, QSize(kCalendarMinWidth, kCalendarMinHeight)); }

// A cell of 100 gives 12; below 48 the result is 5, from 160 on it is 20.
int StripWidth(int cellWidth) { return std::clamp(cellWidth / 8, 5, 20); }

QPoint PlaceCalendarWindow(QPoint stored, int type, QSize month, const QRect& monitor) {
    const QSize size = CalendarWindowSize(type, month);
    QPoint p = stored;
    // QRect's bottom is the last row inside, hence the + 1. Only one axis ever moves: side by side
    // with months of 200, x 1600 on a monitor ending at 1920 becomes 1400.
    if (stored.y() + size.height() > monitor.bottom() + 1 && type == kCalendarStacked)
        p.ry() -= month.height();
    else if (stored.x() + size.width() > monitor.right() + 1 && type == kCalendarSideBySide)
        p.rx() -= month.width();
    return p;
}
