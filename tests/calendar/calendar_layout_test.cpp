// Geometry of the calendar window.
#include "calendar/calendar_layout.h"
#include "support/qt_print.h"

#include <gtest/gtest.h>

TEST(CalendarLayout, DefaultMonth) {
    // 210 x 180: column width 29, row unit 19.
    const CalendarMonthLayout l = LayoutCalendarMonth(210, 180);
    EXPECT_EQ(l.header, QRect(0, 6, 152, 32));
    EXPECT_EQ(l.yearSpin, QRect(161, 6, 18, 32));
    EXPECT_EQ(l.monthSpin, QRect(184, 6, 18, 32));
    EXPECT_EQ(l.labels[0], QRect(3, 41, 29, 19));
    EXPECT_EQ(l.labels[6], QRect(177, 41, 29, 19));
    EXPECT_EQ(l.cells[0], QRect(3, 60, 28, 18));
    EXPECT_EQ(l.cells[1], QRect(32, 60, 28, 18));
    EXPECT_EQ(l.cells[6], QRect(177, 60, 28, 18));   // last column: d - 1
    EXPECT_EQ(l.cells[36], QRect(32, 155, 28, 18));
    EXPECT_LE(l.cells[36].bottom(), 179);
}

TEST(CalendarLayout, TallRowsGetFixedHeightSpins) {
    // Row unit 32: the header is 58 high, the spins 36 centred on it.
    CalendarMonthLayout l = LayoutCalendarMonth(300, 300);
    EXPECT_EQ(l.header.height(), 58);
    EXPECT_EQ(l.yearSpin, QRect(251, 17, 18, 36));
    EXPECT_EQ(l.monthSpin, QRect(274, 17, 18, 36));
    // Row unit 21 makes a 36-high header: the spins keep its height and place.
    l = LayoutCalendarMonth(300, 195);
    EXPECT_EQ(l.header.height(), 36);
    EXPECT_EQ(l.yearSpin, QRect(251, 6, 18, 36));
}

TEST(CalendarLayout, MonthsAndSizes) {
    EXPECT_EQ(MonthArea(kCalendarOneMonth, 0, QSize(210, 180)), QRect(0, 0, 210, 180));
    EXPECT_EQ(MonthArea(kCalendarSideBySide, 1, QSize(500, 180)), QRect(250, 0, 250, 180));
    EXPECT_EQ(MonthArea(kCalendarStacked, 1, QSize(210, 360)), QRect(0, 180, 210, 180));

    EXPECT_EQ(MonthSizeOf(100, 50), QSize(180, 120));
    EXPECT_EQ(CalendarWindowSize(kCalendarSideBySide, QSize(210, 180)), QSize(420, 180));
    EXPECT_EQ(CalendarWindowSize(kCalendarStacked, QSize(210, 180)), QSize(210, 360));
    EXPECT_EQ(StoredMonthSize(kCalendarSideBySide, QSize(500, 200)), QSize(250, 200));
    EXPECT_EQ(StoredMonthSize(kCalendarStacked, QSize(500, 200)), QSize(500, 100));
    EXPECT_EQ(StoredMonthSize(kCalendarOneMonth, QSize(500, 200)), QSize(500, 200));
    EXPECT_EQ(CalendarMinimumSize(kCalendarSideBySide), QSize(360, 120));

    const std::pair<int, int> strips[] = {{28, 5}, {40, 5}, {48, 6}, {160, 20}, {400, 20}};
    for (const auto& [cell, strip] : strips) EXPECT_EQ(StripWidth(cell), strip) << cell;
}

TEST(CalendarLayout, FirstPlacementOnTheMonitor) {
    const QRect monitor(0, 0, 1920, 1080);
    const QSize month(210, 180);
    // A stacked window reaching below the monitor moves up by one month.
    EXPECT_EQ(PlaceCalendarWindow(QPoint(100, 800), kCalendarStacked, month, monitor), QPoint(100, 620));
    // A side-by-side window reaching beyond the right edge moves left by one month.
    EXPECT_EQ(PlaceCalendarWindow(QPoint(1600, 100), kCalendarSideBySide, month, monitor), QPoint(1390, 100));
    // Neither rule for the other layouts; a window that fits stays.
    EXPECT_EQ(PlaceCalendarWindow(QPoint(1600, 950), kCalendarOneMonth, month, monitor), QPoint(1600, 950));
    EXPECT_EQ(PlaceCalendarWindow(QPoint(1600, 800), kCalendarStacked, month, monitor), QPoint(1600, 620));
    EXPECT_EQ(PlaceCalendarWindow(QPoint(1500, 900), kCalendarSideBySide, month, monitor), QPoint(1500, 900));
}
