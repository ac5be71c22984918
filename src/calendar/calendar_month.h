// One month of the calendar window as plain data: the header text, the seven
// weekday labels, the 37 day cells starting at the first shown column with
// their holiday and anniversary marks, the colour type of each cell, and the
// month arithmetic of the window's navigation (wheel, spin buttons) with the
// years it can show.
#pragma once

#include "calendar/holiday_rule.h"
#include "platform/civil_time.h"

#include <QString>
#include <array>
#include <cstdint>

inline constexpr int kCalendarCells = 37;
inline constexpr int kCalendarFirstYear = 1601;
inline constexpr int kCalendarLastYear = 9999;

// Bits of the setting CalDisp.
namespace caldisp {
inline constexpr std::int32_t NoSizingFrame = 0x4;
inline constexpr std::int32_t Topmost = 0x8;
inline constexpr std::int32_t TaskbarButton = 0x10;
inline constexpr std::int32_t Italic = 0x40;
inline constexpr std::int32_t Underline = 0x80;
inline constexpr std::int32_t NoStripMeansNone = 0x200;
inline constexpr std::int32_t Bold = 0x400;
inline constexpr std::int32_t English = 0x800;
inline constexpr std::int32_t MouseHide = 0x1000;
inline constexpr std::int32_t Era = 0x2000;
inline constexpr std::int32_t Fiscal = 0x4000;
inline constexpr std::int32_t ReturnToToday = 0x100000;
inline constexpr int StripShift = 16;
inline constexpr std::int32_t StripMask = 0xF << StripShift;
}  // namespace caldisp

// The information strip: 0 (draws nothing), 1 none, 2 alarm marks, 3 rokuyō.
inline int StripMode(std::int32_t calDisp) { return (calDisp >> caldisp::StripShift) & 0xF; }
// The choice the menu and the settings page show (1..3); a stored 0 shows as
// "無し" with bit 0x200 and as "アラーム" without it.
inline int StripChoice(std::int32_t calDisp) {
    const int mode = StripMode(calDisp);
    if (mode >= 1 && mode <= 3) return mode;
    return (calDisp & caldisp::NoStripMeansNone) ? 1 : 2;
}
inline std::int32_t WithStripMode(std::int32_t calDisp, int mode) {
    return (calDisp & ~caldisp::StripMask) | ((mode & 0xF) << caldisp::StripShift);
}

// Which colour set a cell or weekday label uses.
enum class DayType { Weekday, Sunday, Saturday };
// Sundays and holidays use the Sunday colours, Saturdays their own.
DayType DayTypeOf(int dayOfWeek, int holidayMark);

struct CalendarMonth {
    int year = 0;
    int month = 0;
    int offset = 0;   // cell of the 1st
    int days = 0;     // days in the month
    QString header;
    std::array<QString, 7> labels;
    std::array<CalendarDay, kCalendarCells> cells{};
    std::int64_t firstDayNumber = 0;   // days since 1970 of cell 0

    bool InMonth(int cell) const { return cell >= offset && cell < offset + days; }
    int Column(int cell) const { return cell % 7; }
};

// The header text of the month year/month, for the displayed day `day`
// (the era and fiscal year can change within a month).
QString CalendarHeaderText(int year, int month, int day, std::int32_t calDisp, const EraTable& eras,
                           int fiscalStartMonth);
// The weekday label of column c for the leftmost weekday `weekFirst`.
QString WeekdayLabel(int column, int weekFirst, bool english);

// Builds month year/month: labels, cells from the first shown column, marks.
CalendarMonth BuildCalendarMonth(int year, int month, int displayedDay, int weekFirst, std::int32_t calDisp,
                                 const HolidayCalendar& holidays, int fiscalStartMonth);

// The month `months` away from year/month (negative: earlier), kept within
// January 1601 .. December 9999.
void ShiftMonth(int& year, int& month, int months);
// The month spin button moved to `position` (0 and 13 roll into the years
// around it); the year spin button moved to `year`. Both clamp the range.
void SetMonthPosition(int& year, int& month, int position);
void SetYearPosition(int& year, int& month, int position);
