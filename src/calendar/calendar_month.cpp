// One month of the calendar window and its navigation arithmetic.
#include "calendar/calendar_month.h"

#include "calendar/era_table.h"
#include "calendar/mark_days.h"

namespace {

// Lays out one month as a 37-cell grid and does the year and month arithmetic of the navigation.
// BuildCalendarMonth finds the column of the 1st, fills the cells from consecutive day numbers and
// then has MarkDays mark them. The navigation functions change year and month in place and finish
// with ClampYear, so callers get back a month the calendar can show.
const char* const kEnglishMonths[12] = {"January", "February", "March",     "April",   "May",      "June",
                                        "July",    "August",   "September", "October", "November", "December"};
const char16_t* const kJapaneseWeekdays[7] = {u"日", u"月", u"火", u"水", u"木", u"金", u"土"};
const char* const kEnglishWeekdays[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

// Before January 1601 shows January 1601, after December 9999 December 9999.
void ClampYear(int& year, int& month) {
    if (year < kCalendarFirstYear) {
        year = kCalendarFirstYear;
        month = 1;
    } else if (year > kCalendarLastYear) {
        year = kCalendarLastYear;
        month = 12;
    }
}

}  // namespace

DayType DayTypeOf(int dayOfWeek, int holidayMark) {
    // The holiday test comes first, so a Saturday with a holiday mark gets Sunday, not Saturday.
    if (dayOfWeek == 0 || holidayMark != 0) return DayType::Sunday;
    return dayOfWeek == 6 ? DayType::Saturday : DayType::Weekday;
}

QString CalendarHeaderText(int year, int month, int day, std::int32_t calDisp, const EraTable& eras,
                           int fiscalStartMonth) {
    civil::SystemTime date;
    date.wYear = year;
    date.wMonth = month;
    date.wDay = day;
    const bool english = calDisp & caldisp::English;
    QString yearText;
    // True means the text already carries its year word, so the Japanese header adds no second 年.
    const bool hasYearWord = FormatYearText(yearText, 64, true, calDisp & caldisp::Era, false,
                                            calDisp & caldisp::Fiscal, !english, date, eras, fiscalStartMonth);
    if (english)
        return u' ' + QString::fromLatin1(kEnglishMonths[(month - 1) % 12]) + u'-' + yearText + u' ';
    return u' ' + yearText + (hasYearWord ? QString() : QStringLiteral("年")) + u' ' + QString::number(month) +
           QStringLiteral("月 ");
}

QString WeekdayLabel(int column, int weekFirst, bool english) {
    // The second step lifts a negative remainder: column 0 with weekFirst -1 gives -1, then 6,
    // Saturday.
    const int weekday = ((column + weekFirst) % 7 + 7) % 7;
    return english ? QString::fromLatin1(kEnglishWeekdays[weekday]) : QString::fromUtf16(kJapaneseWeekdays[weekday]);
}

CalendarMonth BuildCalendarMonth(int year, int month, int displayedDay, int weekFirst, std::int32_t calDisp,
                                 const HolidayCalendar& holidays, int fiscalStartMonth) {
    CalendarMonth m;
    m.year = year;
    m.month = month;
    m.days = civil::DaysInMonth(year, month);
    m.header = CalendarHeaderText(year, month, displayedDay, calDisp, holidays.eras, fiscalStartMonth);
    const bool english = calDisp & caldisp::English;
    for (int c = 0; c < 7; ++c) m.labels[static_cast<std::size_t>(c)] = WeekdayLabel(c, weekFirst, english);

    const std::int64_t first = civil::DaysFromCivil(year, month, 1);
    // With Monday first (1), a month starting on Sunday (0) gives -1, then 6. The offset is at
    // most 6, and 6 + 31 days just fill the 37 cells.
    m.offset = ((civil::WeekdayFromDays(first) - weekFirst) % 7 + 7) % 7;
    m.firstDayNumber = first - m.offset;
    for (int i = 0; i < kCalendarCells; ++i) {
        CalendarDay& d = m.cells[static_cast<std::size_t>(i)];
        std::int64_t y = 0;
        // Day numbers run on across month ends, so cells outside the month hold real neighbouring
        // dates; InMonth tells them apart.
        civil::CivilFromDays(m.firstDayNumber + i, y, d.wMonth, d.wDay);
        d.wYear = static_cast<int>(y);
        d.wDayOfWeek = civil::WeekdayFromDays(m.firstDayNumber + i);
    }
    MarkDays(m.cells, holidays);
    return m;
}

void ShiftMonth(int& year, int& month, int months) {
    // Counts months from year 0: January 2026 moved by -1 is 24311, which gives 2025 and remainder
    // 11, December. A negative index gives a month below 1, but ClampYear then resets it with the
    // year.
    const int index = year * 12 + (month - 1) + months;
    year = index / 12;
    month = index % 12 + 1;
    ClampYear(year, month);
}

void SetMonthPosition(int& year, int& month, int position) {
    // However far the position lies outside 1..12, the year moves by one at most.
    if (position < 1) {
        if (year <= kCalendarFirstYear) {
            year = kCalendarFirstYear;
            month = 1;
        } else {
            --year;
            month = 12;
        }
    } else if (position > 12) {
        if (year >= kCalendarLastYear) {
            year = kCalendarLastYear;
            month = 12;
        } else {
            ++year;
            month = 1;
        }
    } else {
        month = position;
    }
    ClampYear(year, month);
}

void SetYearPosition(int& year, int& month, int position) {
    // The month stays as it was unless the year is out of range: 10000 gives December 9999.
    year = position;
    ClampYear(year, month);
}
