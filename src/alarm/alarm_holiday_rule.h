// The holiday rule of an alarm (AlarmEntry::Holiday): on which days of the
// Japanese calendar its rings are allowed. 0, the value of every alarm that
// has none stored, lets every ring of its schedule through.
#pragma once

#include <QString>
#include <cstdint>

class HolidayDays;

enum AlarmHolidayRule : std::int16_t {
    AlarmHolidayAny = 0,           // 祝日も鳴らす
    AlarmHolidayNotOnHolidays = 1, // 祝日は鳴らさない
    AlarmHolidayOnlyHolidays = 2,  // 祝日だけ鳴らす
    AlarmHolidayWorkingDays = 3,   // 平日だけ鳴らす（土日祝を除く）
    AlarmHolidayOfficeDays = 4,    // 祝日と年末年始（12/29〜1/3）は鳴らさない
};
inline constexpr int kAlarmHolidayRuleCount = 5;

// A stored rule outside 0..4 counts as none.
inline std::int16_t ValidHolidayRule(std::int64_t rule) {
    return rule >= 0 && rule < kAlarmHolidayRuleCount ? static_cast<std::int16_t>(rule) : std::int16_t(0);
}

// Whether the rule lets an alarm ring on this day (weekday 0 Sunday .. 6
// Saturday). Without a holiday table no day is a holiday.
bool HolidayRuleAllows(int rule, const HolidayDays* holidays, int year, int month, int day, int weekday);

// Whether the rule can never let a ring through with this table: only on
// holidays, and the file has no holiday at all.
bool HolidayRuleNeverRings(int rule, const HolidayDays* holidays);

// The dialog's wording of each rule.
QString HolidayRuleChoice(int rule);
// The short note that the tree line and the ring sentence add, 「（祝日を除く）」;
// empty for rule 0.
QString HolidayRuleNote(int rule);
