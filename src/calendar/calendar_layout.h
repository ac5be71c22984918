// Geometry of the calendar window: where the header, the two spin buttons,
// the weekday labels and the 37 day cells of a month lie in its area, where
// each month lies in the window for the three layouts, the window size from
// the stored size of one month (and back, when the window closes), the width
// of a cell's information strip and the first placement beside the monitor's
// edges.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <array>

inline constexpr int kCalendarMinWidth = 180;
inline constexpr int kCalendarMinHeight = 120;

// CalendarType: one month, two side by side, two stacked.
enum CalendarLayoutType { kCalendarOneMonth = 0, kCalendarSideBySide = 1, kCalendarStacked = 2 };
inline int MonthCount(int type) { return type == kCalendarSideBySide || type == kCalendarStacked ? 2 : 1; }

struct CalendarMonthLayout {
    QRect header;
    QRect yearSpin;
    QRect monthSpin;
    std::array<QRect, 7> labels;
    std::array<QRect, 37> cells;
};

// The parts of a month in an area of w x h pixels, relative to its corner.
CalendarMonthLayout LayoutCalendarMonth(int w, int h);
// The area of month `index` (0 or 1) in a window of size `client`.
QRect MonthArea(int type, int index, QSize client);

// The stored one-month size raised to the smallest size, and the window size
// for the layout: doubled in width side by side, in height stacked.
QSize MonthSizeOf(int xCalSize, int yCalSize);
QSize CalendarWindowSize(int type, QSize monthSize);
// The one-month size stored when the window closes.
QSize StoredMonthSize(int type, QSize window);
// The smallest window of the layout.
QSize CalendarMinimumSize(int type);

// Width of a cell's information strip: an eighth of the cell, 5..20 pixels.
int StripWidth(int cellWidth);

// The first place of the window: a stacked window whose bottom edge would
// lie below the monitor moves up by one month; otherwise a side-by-side
// window whose right edge would lie beyond it moves left by one month.
QPoint PlaceCalendarWindow(QPoint stored, int type, QSize monthSize, const QRect& monitor);
