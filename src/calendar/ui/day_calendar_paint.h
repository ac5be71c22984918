// Paints one page of the day calendar: the background (solid, a paper, or
// see-through), the year and month header, the big day, the distance from
// today written downwards, the weekday and the information lines, each in its
// place of LayoutDayCalendar and in its colour.
#pragma once

#include "calendar/day_calendar_layout.h"
#include "calendar/day_calendar_texts.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QSize>

class QPainter;

struct DayCalendarColors {
    QColor back;      // 背景単色
    QColor text;      // 文字
    QColor weekday;   // 文字(平日)
    QColor sunday;    // 文字(日曜)
    QColor saturday;  // 文字(土曜)
};

// The colour of the big day and the weekday: Sundays and holidays in the
// Sunday colour, Saturdays in the Saturday colour, other days in the weekday
// colour.
QColor DayCalendarDayColor(const DayCalendarColors& c, int dayOfWeek, bool holiday);

struct DayCalendarFonts {
    QFont header;     // header and weekday
    QFont bigDay;
    QFont info;       // information and distance
    // Pen widths that embolden large type of a face without bold (0: none).
    double headerOutline = 0;
    double bigDayOutline = 0;
};
// The page's fonts for a layout, from the face and the italic option.
DayCalendarFonts MakeDayCalendarFonts(const DayCalendarLayout& l, const QString& face, bool italic);

struct DayCalendarPageContent {
    DayCalendarTexts texts;
    int dayOfWeek = 0;
    DayCalendarColors colors;
    QBrush background;           // solid or tiled paper
    bool clearBackground = false; // the background is see-through: cleared instead of filled
};

void PaintDayCalendarPage(QPainter& p, QSize size, const DayCalendarLayout& l, const DayCalendarFonts& fonts,
                          const DayCalendarPageContent& c);
