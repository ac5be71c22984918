// The three marking passes.
#include "calendar/mark_days.h"

#include "calendar/solar_days.h"
#include "platform/civil_time.h"

namespace {

// The n-th weekday w of a month: week (day - 1) / 7 + 1 is n, day of week is w.
bool IsNthWeekday(const CalendarDay& d, int code) {
    // Days 8 to 14 are week 2, so code 12 fits Monday the 10th: (10 - 1) / 7 + 1 = 2. The week is
    // at least 1, so code 0 matches no day.
    return code < 80 && (d.wDay - 1) / 7 + 1 == code % 10 && d.wDayOfWeek == code / 10;
}

bool IsLastDayOfMonth(const CalendarDay& d) { return d.wDay == civil::DaysInMonth(d.wYear, d.wMonth); }

// Needs an exact month, so a rule with month 0 marks nothing here. A fixed day takes precedence
// over the code, and codes 90 to 92 end in false because the second pass of MarkDays handles them.
bool HolidayFallsOn(const HolidayRule& r, const CalendarDay& d) {
    if (r.month != d.wMonth || !RuleAppliesInYear(r, d.wYear)) return false;
    if (r.day != 0) return r.day == d.wDay;
    if (r.code < 80) return IsNthWeekday(d, r.code);
    if (r.code == kCodeVernalEquinox || r.code == kCodeAutumnalEquinox)
        return EquinoxSolsticeDay(r.code, d.wYear) == d.wDay;
    return false;
}

// Rules for every month are settled first; the rest must match the day's month before their day or
// code is looked at.
bool AnniversaryFallsOn(const HolidayRule& r, const CalendarDay& d) {
    if (!RuleAppliesInYear(r, d.wYear)) return false;
    const bool weekend = d.wDayOfWeek == 0 || d.wDayOfWeek == 6;
    if (r.month == 0) {
        if (r.day != 0) return r.code == 0 && r.day == d.wDay;
        if (r.code < 80) return IsNthWeekday(d, r.code);
        return r.code == kCodeLastDay && IsLastDayOfMonth(d);
    }
    if (r.month != d.wMonth) return false;
    if (r.day != 0) {
        if (r.code == 0) return r.day == d.wDay;
        if (r.code == kCodeNextMonday) {
            // For a rule on the 10th, a Saturday 10th matches on Monday the 12th (after = 2) and a
            // Sunday 10th on Monday the 11th (after = 1). On a working day it stays where it is.
            const int after = d.wDay - r.day;
            return (after == 0 && !weekend) || (d.wDayOfWeek == 1 && (after == 1 || after == 2));
        }
        if (r.code == kCodePreviousFriday) {
            // The mirror case: a Saturday 10th matches on Friday the 9th and a Sunday 10th on
            // Friday the 8th.
            const int before = r.day - d.wDay;
            return (before == 0 && !weekend) || (d.wDayOfWeek == 5 && (before == 1 || before == 2));
        }
    } else if (r.code < 80) {
        return IsNthWeekday(d, r.code);
    }
    // Rules with a day set also get here when their code is none of those handled above; the day
    // then plays no part.
    if (r.code == kCodeSummerSolstice || r.code == kCodeWinterSolstice)
        return EquinoxSolsticeDay(r.code, d.wYear) == d.wDay;
    if (r.code == kCodeLastDay) return IsLastDayOfMonth(d);
    return false;
}

}  // namespace

// Expects consecutive days with their weekdays filled in. The named holidays of the whole run must
// be marked before the second pass, which looks up to two days ahead. The run should extend beyond
// the days of interest, since its first day gets no substitute or bridge mark and its last can get
// one only by carrying.
void MarkDays(std::span<CalendarDay> days, const HolidayCalendar& calendar) {
    const auto& rules = calendar.holidays;
    const std::size_t n = days.size();

    // Pass 1: named holidays; the last matching rule wins.
    for (CalendarDay& d : days) {
        // Clears old marks, so the same run can be marked again.
        d.holidayMark = 0;
        for (std::size_t i = 0; i < rules.size(); ++i)
            if (HolidayFallsOn(rules[i], d)) d.holidayMark = static_cast<std::uint16_t>(i + 1);
    }

    // Pass 2: substitute and bridge holidays, for each day that has a day
    // before and after it in the run. The marks of d, d+1 and d+2 are taken
    // once per day, so every rule of the day sees the state before any of
    // them wrote; later days see what was written.
    for (std::size_t d = 1; d + 1 < n; ++d) {
        const int mark0 = days[d].holidayMark;
        const int mark1 = days[d + 1].holidayMark;
        const bool hasDay2 = d + 2 < n;
        const int mark2 = hasDay2 ? days[d + 2].holidayMark : 0;
        const CalendarDay& prev = days[d - 1];
        // The previous day's mark may itself have been written by an earlier step of this loop,
        // and any nonzero mark counts.
        const bool prevSundayHoliday = prev.holidayMark != 0 && prev.wDayOfWeek == 0;
        for (std::size_t i = 0; i < rules.size(); ++i) {
            const HolidayRule& r = rules[i];
            // The month is only a lower bound here: a rule with month 4 works from April to
            // December.
            if (r.day != 0 || r.month > days[d].wMonth || !RuleAppliesInYear(r, days[d].wYear)) continue;
            const auto mark = static_cast<std::uint16_t>(101 + i);
            switch (r.code) {
            case kCodeSubstitute:
                if (prevSundayHoliday && mark0 == 0) days[d].holidayMark = mark;
                break;
            // With a holiday on Sunday the 3rd and named holidays on the 4th and 5th, the step for
            // the 4th marks the 6th; if the 5th is free, it marks the 5th instead.
            case kCodeSubstituteCarried:
                if (!prevSundayHoliday) break;
                if (IsNamedHoliday(mark0)) {
                    if (mark1 == 0)
                        days[d + 1].holidayMark = mark;
                    else if (IsNamedHoliday(mark1) && hasDay2 && mark2 == 0)
                        days[d + 2].holidayMark = mark;
                } else if (IsNamedHoliday(mark1) && hasDay2 && mark2 == 0) {
                    days[d + 2].holidayMark = mark;
                }
                break;
            // Since mark0 predates this day's writes, a bridge rule later in the table replaces a
            // substitute mark just set on the same day.
            case kCodeBridge:
                if (prev.holidayMark != 0 && mark0 == 0 && mark1 != 0) days[d].holidayMark = mark;
                break;
            default: break;
            }
        }
    }

    // Pass 3: anniversaries, at most three per day in table order.
    const auto& anniversaries = calendar.anniversaries;
    for (CalendarDay& d : days) {
        d.anniversaries = {0, 0, 0};
        int used = 0;
        for (std::size_t i = 0; i < anniversaries.size() && used < 3; ++i)
            if (AnniversaryFallsOn(anniversaries[i], d)) d.anniversaries[used++] = static_cast<std::uint16_t>(i + 1);
    }
}

// Counts in day numbers, so a run crosses month and year ends by itself: four days from 30
// December end on 2 January. Date and weekday come from the same number and therefore agree, as
// MarkDays needs. A count of 0 or less gives an empty run.
std::vector<CalendarDay> MakeDayRun(int year, int month, int day, int count) {
    std::vector<CalendarDay> run;
    if (count <= 0) return run;
    run.reserve(count);
    const std::int64_t first = civil::FloorDiv(civil::ToSeconds(year, month, day), 86400);
    for (int i = 0; i < count; ++i) {
        std::int64_t y;
        CalendarDay d;
        civil::CivilFromDays(first + i, y, d.wMonth, d.wDay);
        d.wYear = static_cast<int>(y);
        d.wDayOfWeek = civil::WeekdayFromDays(first + i);
        run.push_back(d);
    }
    return run;
}
