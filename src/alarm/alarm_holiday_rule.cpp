/*
 * Judges single calendar days against an alarm's holiday rule and words each rule for the user.
 * NextRing asks HolidayRuleNeverRings once, then HolidayRuleAllows for each ring it tries. A rule
 * number outside the enum behaves as rule 0 throughout.
 */
#include "alarm/alarm_holiday_rule.h"

#include "calendar/holiday_days.h"

namespace {

bool IsHoliday(const HolidayDays* holidays, int year, int month, int day) {
    return holidays && holidays->IsHoliday(year, month, day);
}

// The span crosses New Year, so either end may match: 12/30 and 1/2 do, 1/4 does not.
bool IsYearEnd(int month, int day) { return (month == 12 && day >= 29) || (month == 1 && day <= 3); }

}  // namespace

bool HolidayRuleAllows(int rule, const HolidayDays* holidays, int year, int month, int day, int weekday) {
    switch (rule) {
    case AlarmHolidayNotOnHolidays: return !IsHoliday(holidays, year, month, day);
    case AlarmHolidayOnlyHolidays: return IsHoliday(holidays, year, month, day);
    case AlarmHolidayWorkingDays:
        return weekday != 0 && weekday != 6 && !IsHoliday(holidays, year, month, day);
    // Weekends are not tested here: an ordinary Saturday still rings, unlike under the working-day
    // rule.
    case AlarmHolidayOfficeDays: return !IsYearEnd(month, day) && !IsHoliday(holidays, year, month, day);
    default: return true;
    }
}

// Spares NextRing from stepping through its whole eight-year search when no day could pass.
bool HolidayRuleNeverRings(int rule, const HolidayDays* holidays) {
    return rule == AlarmHolidayOnlyHolidays && (!holidays || holidays->Empty());
}

QString HolidayRuleChoice(int rule) {
    switch (rule) {
    case AlarmHolidayNotOnHolidays: return QStringLiteral("祝日は鳴らさない");
    case AlarmHolidayOnlyHolidays: return QStringLiteral("祝日だけ鳴らす");
    case AlarmHolidayWorkingDays: return QStringLiteral("平日だけ鳴らす（土日祝を除く）");
    case AlarmHolidayOfficeDays: return QStringLiteral("祝日と年末年始は鳴らさない");
    default: return QStringLiteral("祝日も鳴らす");
    }
}

QString HolidayRuleNote(int rule) {
    switch (rule) {
    case AlarmHolidayNotOnHolidays: return QStringLiteral("（祝日を除く）");
    case AlarmHolidayOnlyHolidays: return QStringLiteral("（祝日のみ）");
    case AlarmHolidayWorkingDays: return QStringLiteral("（土日祝を除く）");
    case AlarmHolidayOfficeDays: return QStringLiteral("（祝日と年末年始を除く）");
    default: return QString();
    }
}
