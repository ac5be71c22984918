// The holiday calendar as loaded from the holiday file: holiday rules,
// anniversaries and eras, and the day record that the marking passes fill.
//
// Nothing about holidays is built into the program; every holiday, substitute
// rule, anniversary and era comes from the file, so a changed law needs a new
// file and no new program.
#pragma once

#include "calendar/era_table.h"

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

// One line of the holiday file; the same record serves holidays and
// anniversaries.
struct HolidayRule {
    // 1..12; 0 = every month (anniversaries). For substitute rules (codes
    // 90..92) a lower bound: the rule applies to days of this month or later.
    std::uint16_t month = 0;
    // Day of the month; 0 = the day is found by the code.
    std::uint16_t day = 0;
    // How the day is found: 0 fixed day, 10*w+n the n-th weekday w, 81/82 the
    // equinoxes, 83/84 the solstices, 90/91/92 substitute and bridge
    // holidays, 110/111 a day moved off the weekend, 120 the month's last day.
    std::uint16_t code = 0;
    std::uint16_t firstYear = 0;     // 0 = from any year
    std::uint16_t lastYear = 0;      // inclusive; 0 = no end
    std::uint16_t excludedYear = 0;  // holidays only; 0 = none
    QString name;
    QString comment;
};

// Codes with a fixed meaning.
enum HolidayCode : std::uint16_t {
    kCodeVernalEquinox = 81,
    kCodeAutumnalEquinox = 82,
    kCodeSummerSolstice = 83,
    kCodeWinterSolstice = 84,
    kCodeSubstitute = 90,        // the day after a Sunday holiday
    kCodeSubstituteCarried = 91, // carried past following holidays
    kCodeBridge = 92,            // a free day between two holidays
    kCodeNextMonday = 110,
    kCodePreviousFriday = 111,
    kCodeLastDay = 120,
};

// Field limits of the file and its tables.
inline constexpr int kMaxHolidays = 50;
inline constexpr int kMaxAnniversaries = 480;
inline constexpr int kHolidayNameLength = 19;
inline constexpr int kHolidayCommentLength = 31;
inline constexpr int kAnniversaryNameLength = 17;
inline constexpr int kAnniversaryCommentLength = 29;

// The three tables, loaded together and replaced together.
struct HolidayCalendar {
    std::vector<HolidayRule> holidays;       // at most 50, in file order
    std::vector<HolidayRule> anniversaries;  // at most 480, in file order
    EraTable eras;
};

// One day of a run of consecutive days handed to MarkDays. The caller fills
// the date (with the day of week); MarkDays fills the marks.
struct CalendarDay {
    int wYear = 0;
    int wMonth = 0;
    int wDayOfWeek = 0;  // 0 Sunday .. 6 Saturday
    int wDay = 0;
    // Up to three 1-based anniversary numbers in the order they matched; 0 = free.
    std::array<std::uint16_t, 3> anniversaries{};
    // 0 none; 1..50 the named holiday of rule mark-1; 101..150 a substitute
    // or bridge holiday made by rule mark-101.
    std::uint16_t holidayMark = 0;
};

// The rule index behind a holiday mark, or -1 for no holiday.
inline int HolidayRuleIndex(int mark) {
    if (mark <= 0) return -1;
    return mark < 100 ? mark - 1 : mark - 101;
}
// A mark below 100 is a named holiday.
inline bool IsNamedHoliday(int mark) { return mark >= 1 && mark <= 99; }

// Whether a rule is in force in a year (first, last and excluded year).
inline bool RuleAppliesInYear(const HolidayRule& r, int year) {
    return year >= r.firstYear && (r.lastYear == 0 || year <= r.lastYear) &&
           (r.excludedYear == 0 || year != r.excludedYear);
}
