// Day calendar layout.
#include "calendar/day_calendar_layout.h"

// Stacks the page in bands of h / 12 pixels; the info area takes the rounding remainder, so height
// 200 gives unit 16 and info height 72.
DayCalendarLayout LayoutDayCalendar(int w, int h) {
    DayCalendarLayout l;
    const int u = h / 12;
    l.unit = u;
    l.header = {0, 0, w, 2 * u};
    l.bigDay = {w / 5, 2 * u, 3 * w / 5, 4 * u};
    l.spin = {w - 27, 3 * u, 18, 36};
    l.distance = {0, 3 * u, w / 5, 3 * u};
    l.weekday = {0, 6 * u, w, 2 * u};
    l.info = {0, 8 * u, w, h - 8 * u};
    l.headerFontHeight = u;
    l.bigDayFontHeight = 4 * u;
    l.infoFontHeight = u * 8 / 10;
    return l;
}
