// Where the parts of the tear-off day calendar lie in a client area of a given
// size, and the pixel heights of its three fonts. Everything is measured in
// twelfths of the height, so the page keeps its proportions at any size.
#pragma once

struct DayCalendarRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const DayCalendarRect&) const = default;
    bool Contains(int px, int py) const { return px >= x && py >= y && px < x + w && py < y + h; }
};

struct DayCalendarLayout {
    int unit = 0;                 // the height / 12
    DayCalendarRect header;       // year and month, era year and month name
    DayCalendarRect bigDay;       // the day of the month
    DayCalendarRect spin;         // the up and down arrows
    DayCalendarRect distance;     // the distance from today, written downwards
    DayCalendarRect weekday;
    DayCalendarRect info;         // rokuyō, old calendar, holiday, anniversaries
    int headerFontHeight = 0;     // also the weekday's
    int bigDayFontHeight = 0;
    int infoFontHeight = 0;       // also the distance's
};

// The smallest size the user can drag the window to, and the smallest stored
// size the window accepts when it opens.
inline constexpr int kDayCalendarMinWidth = 150;
inline constexpr int kDayCalendarMinHeight = 200;
inline constexpr int kDayCalendarOpenMinWidth = 100;
inline constexpr int kDayCalendarOpenMinHeight = 80;

DayCalendarLayout LayoutDayCalendar(int clientWidth, int clientHeight);
