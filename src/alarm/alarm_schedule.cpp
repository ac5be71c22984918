#include "alarm/alarm_schedule.h"

#include "alarm/alarm_holiday_rule.h"
#include "calendar/holiday_days.h"
#include "zone/zone_entry.h"

#include <algorithm>
#include <vector>

using civil::FloorDiv;
using civil::SystemTime;

namespace {

constexpr std::int64_t kDay = 86400;
// 1601-01-01 00:00, what a date-time that does not exist converts to.
constexpr std::int64_t kInvalidSeconds = -civil::EpochOffset;
// Months tried ahead when a date alarm's day does not exist in the month it
// lands in (day 31 in a 30-day month, February 29 outside leap years): enough
// to reach the next February 29 across a century year.
constexpr int kMissingDayMonths = 120;
// How far the search for a ring that the holiday rule allows looks ahead:
// eight years, so that a yearly date that is a holiday for a few years in a
// row still finds its next working year; a rule that lets nothing through in
// that time (only on holidays, in years the file has none left) never rings.
constexpr std::int64_t kHolidaySearchDays = 8 * 366;

bool IsValid(const SystemTime& d) {
    return d.wYear >= 1601 && d.wYear <= 30827 && d.wMonth >= 1 && d.wMonth <= 12 && d.wDay >= 1 &&
           d.wDay <= civil::DaysInMonth(d.wYear, d.wMonth) && d.wHour >= 0 && d.wHour <= 23 &&
           d.wMinute >= 0 && d.wMinute <= 59 && d.wSecond >= 0 && d.wSecond <= 59;
}

// Date-time arithmetic goes through the conversion to a second count, which
// fails for a date that does not exist; `failed` remembers that it happened.
struct Calc {
    bool failed = false;

    std::int64_t Seconds(const SystemTime& d) {
        if (!IsValid(d)) {
            failed = true;
            return kInvalidSeconds;
        }
        return civil::ToSeconds(d);
    }
    std::int64_t Minutes(const SystemTime& d) { return FloorDiv(Seconds(d), 60); }
    static SystemTime FromSeconds(std::int64_t s) { return civil::FromSeconds(std::max(s, kInvalidSeconds)); }
    void Add(SystemTime& d, std::int64_t seconds) { d = FromSeconds(Seconds(d) + seconds); }
    // The weekday of d taken to the whole minute.
    int Weekday(const SystemTime& d) { return FromSeconds(Minutes(d) * 60).wDayOfWeek; }
};

std::int64_t RelUnitSeconds(int unit) {
    switch (unit) {
    case 0: return 31536000;
    case 1: return 2592000;
    case 2: return 604800;
    case 3: return 86400;
    case 4: return 3600;
    case 5: return 60;
    default: return 1;
    }
}

std::int64_t RandomUnitMinutes(int unit) {
    switch (unit) {
    case 0: return 525600;
    case 1: return 43200;
    case 2: return 10080;
    case 3: return 1440;
    case 4: return 60;
    default: return 1;
    }
}

bool IsMonthCode(int month) { return month >= -8 && month <= 0; }

// Months to step after a passed date; 0 for a fixed month (the year steps).
int MonthCodeStep(int month) {
    if (month >= -8 && month <= -3) return 6;
    if (month == -2 || month == -1) return 2;
    if (month == 0) return 1;
    return 0;
}

void AddMonths(SystemTime& d, int months) {
    const int m0 = d.wMonth - 1 + months;
    d.wYear += static_cast<int>(FloorDiv(m0, 12));
    d.wMonth = static_cast<int>(civil::FloorMod(m0, 12)) + 1;
}

// The next date of the schedule after a passed one: by the month code's step,
// or one year on for a fixed month.
void StepPassed(SystemTime& d, int month) {
    if (IsMonthCode(month)) AddMonths(d, MonthCodeStep(month));
    else d.wYear += 1;
}

// The last day of d's month at d's time.
void ToMonthEnd(Calc& c, SystemTime& d) {
    AddMonths(d, 1);
    d.wDay = 1;
    c.Add(d, -kDay);
}

int WeekdayShift(int rule, int weekday) {
    switch (rule) {
    case 1: return weekday == 0 ? 1 : weekday == 6 ? 2 : 0;
    case 2: return weekday == 6 ? -1 : weekday == 0 ? -2 : 0;
    case 3: return weekday == 0 ? 1 : 0;
    case 4: return weekday == 0 ? -1 : 0;
    default: return 0;
    }
}

int WeekMask(const AlarmEntry& e) { return e.Week & 0x7F; }

// Types 0, 1 and 2: the first Hour:Minute (or :Minute of an hour) after the
// current minute, or from the minute `now` on when `fromNow` (a date alarm
// moved on to a month's first moment, whose 00:00 is a ring of its own).
SystemTime TimeOfDay(Calc& c, const AlarmEntry& e, std::int64_t now, bool fromNow = false) {
    SystemTime d = Calc::FromSeconds(now);
    d.wSecond = 0;
    const int passed = fromNow ? 1 : 0;  // the minute of `now` itself still counts
    std::int64_t add;
    if (e.Hour < 0) {
        add = d.wMinute < e.Minute + passed ? 0 : 3600;
    } else {
        add = (d.wHour > e.Hour || (d.wHour == e.Hour && d.wMinute >= e.Minute + passed)) ? kDay : 0;
        d.wHour = e.Hour;
    }
    d.wMinute = e.Minute;
    c.Add(d, add);
    return d;
}

// Type 0: places d on the schedule's month, day and year.
void DateOfSchedule(Calc& c, const AlarmEntry& e, SystemTime& d, std::int64_t nowMin) {
    const int Y = 1990 + e.Year;
    if (e.Day != 0) d.wDay = e.Day;
    const int month = e.Month;
    if (!IsMonthCode(month)) {
        if (e.Year != 0) d.wYear = Y;
        else if (d.wMonth > month) d.wYear += 1;
        d.wMonth = month;
    } else if (month == 0) {
        if (e.Year != 0) {
            if (d.wYear < Y) d.wMonth = 1;
            d.wYear = Y;
        }
    } else if (month == -1) {
        if (d.wMonth % 2 == 0) AddMonths(d, 1);
        if (e.Year != 0) {
            if (d.wYear < Y) d.wMonth = 1;
            d.wYear = Y;
        }
    } else if (month == -2) {
        if (d.wMonth % 2 != 0) d.wMonth += 1;
        if (e.Year != 0) {
            if (d.wYear < Y) d.wMonth = 2;
            d.wYear = Y;
        }
    } else {
        const int m1 = month + 9, m2 = month + 15;
        const int before = d.wMonth;
        d.wMonth = m1;
        if (e.Year != 0) d.wYear = Y;
        if (before > m2) d.wYear += 1;
        else if (before > m1) d.wMonth = m2;
    }
    if (e.Day == 0) {
        ToMonthEnd(c, d);
        if (c.Minutes(d) <= nowMin) {
            StepPassed(d, month);
            d.wDay = 1;  // the month end of the month after the step
            AddMonths(d, 1);
            c.Add(d, -kDay);
        }
    }
    if (e.Year != 0) {
        d.wYear = Y;
        if (e.Month > 0) d.wMonth = e.Month;
        if (e.Day > 0) d.wDay = e.Day;
    }
}

// Types 0 and 3: the weekday rule, and the next date when the shifted one has
// passed. Returns the minutes of the result.
std::int64_t ShiftAndPass(Calc& c, const AlarmEntry& e, SystemTime& d, std::int64_t nowMin) {
    int x = WeekdayShift(e.WeekdayRule, c.Weekday(d));
    c.Add(d, x * kDay);
    if (c.Minutes(d) > nowMin) return c.Minutes(d);
    c.Add(d, -x * kDay);
    StepPassed(d, e.Month);
    // A month-end date alarm stays on the month end of the month it steps to
    // (stepping on from September 30 lands on October 31, not October 30).
    if (e.Type == AlarmTypeDate && e.Day == 0) d.wDay = civil::DaysInMonth(d.wYear, d.wMonth);
    if (e.Year != 0) {
        d.wYear = 1990 + e.Year;
        if (e.Month > 0) d.wMonth = e.Month - 1;
        if (e.Day > 0) d.wDay = e.Day;
    }
    x = WeekdayShift(e.WeekdayRule, c.Weekday(d));
    c.Add(d, x * kDay);
    return c.Minutes(d);
}

// One computation from `now` (seconds on the alarm's wall clock); `c.failed`
// tells whether a date along the way did not exist.
// `targets`, when given, holds the next rings of the alarms that relative
// alarms follow, already computed.
std::int64_t ComputeOnce(Calc& c, const AlarmTable& table, int i, std::int64_t now, const ScheduleContext& ctx,
                         const std::vector<std::int64_t>* targets, bool fromNow = false) {
    const AlarmEntry& e = table.entries[static_cast<std::size_t>(i)];
    const std::int64_t nowMin = FloorDiv(now, 60) - (fromNow ? 1 : 0);
    switch (e.Type) {
    case AlarmTypeDate: {
        SystemTime d = TimeOfDay(c, e, now, fromNow);
        DateOfSchedule(c, e, d, nowMin);
        const std::int64_t t = ShiftAndPass(c, e, d, nowMin);
        return t <= nowMin ? 0 : t;
    }
    case AlarmTypeWeekday: {
        SystemTime d = TimeOfDay(c, e, now, fromNow);
        const int w = d.wDayOfWeek;
        for (int k = 0; k < 7; ++k) {
            if (e.Week & WeekBit((w + k) % 7)) {
                c.Add(d, k * kDay);
                return c.failed ? 0 : c.Minutes(d);
            }
        }
        return 0;
    }
    case AlarmTypeDaily: {
        const SystemTime d = TimeOfDay(c, e, now, fromNow);
        return c.failed ? 0 : c.Minutes(d);
    }
    case AlarmTypeRelative: {
        const std::int64_t target = targets ? (*targets)[static_cast<std::size_t>(e.RelTarget - 1)]
                                            : NextRingTime(table, e.RelTarget - 1, ctx);
        std::int64_t s = e.RelAmount * RelUnitSeconds(e.RelUnit);
        if (e.RelAfter == 0) s = -s;
        SystemTime d = Calc::FromSeconds(target * 60 + s);
        const std::int64_t t = ShiftAndPass(c, e, d, nowMin);
        return t <= nowMin ? 0 : t;
    }
    case AlarmTypeRandom: {
        if (e.Next * 60 >= now) return e.Next;
        const std::int64_t q = std::max<std::int64_t>(e.RandomCount, 1) * RandomUnitMinutes(e.RandomUnit);
        std::int64_t r[4];
        for (std::int64_t& rk : r) rk = ((ctx.random ? ctx.random->Next() : 0) % q) / 3;
        return nowMin + q + r[0] - r[1] - r[2] + r[3];
    }
    default: return 0;
    }
}

// The first moment of the month after the month of `seconds`.
std::int64_t StartOfNextMonth(std::int64_t seconds) {
    SystemTime d = civil::FromSeconds(seconds);
    AddMonths(d, 1);
    return civil::ToSeconds(d.wYear, d.wMonth, 1);
}

}  // namespace

std::int32_t ScheduleContext::ZoneShiftMinutes(int zone) const {
    if (!zones || zone < 1 || zone > static_cast<int>(zones->entries.size())) return 0;
    return zones->entries[static_cast<std::size_t>(zone - 1)].currentOffset + ComputerBias;
}

bool RingTest(const AlarmTable& table, int i) {
    if (i < 0 || i >= table.Count()) return false;
    const AlarmEntry& e = table.entries[static_cast<std::size_t>(i)];
    if (!(e.ON & AlarmOnEnabled)) return false;
    if (e.Type == AlarmTypeWeekday && WeekMask(e) == 0) return false;
    if (e.Type == AlarmTypeRelative) {
        const int t = e.RelTarget - 1;
        if (t == i || t < 0 || t >= table.Count()) return false;
        const AlarmEntry& target = table.entries[static_cast<std::size_t>(t)];
        if (!(target.ON & AlarmOnEnabled) || target.Type == AlarmTypeRelative) return false;
        if (target.Type == AlarmTypeWeekday && WeekMask(target) == 0) return false;
    }
    return true;
}

namespace {

// The schedule's first ring after the minute of `from` (from that minute on
// when `fromNow`), before any holiday rule.
std::int64_t ScheduleRing(const AlarmTable& table, int i, std::int64_t from, bool fromNow, const ScheduleContext& ctx,
                          const std::vector<std::int64_t>* targets) {
    const AlarmEntry& e = table.entries[static_cast<std::size_t>(i)];
    Calc c;
    std::int64_t t = ComputeOnce(c, table, i, from, ctx, targets, fromNow);
    // A date alarm whose day does not exist in the month it lands in (the
    // 31st in April, February 29 in 2025) has no ring in that month; what the
    // arithmetic makes of such a date is no ring time either. It rings in the
    // next month that has the day: try again from the start of each
    // following month until a computation meets only real dates.
    if (e.Type == AlarmTypeDate && c.failed) {
        t = 0;
        const std::int64_t afterMin = FloorDiv(from, 60) - (fromNow ? 1 : 0);
        std::int64_t start = from;
        for (int k = 0; k < kMissingDayMonths; ++k) {
            start = StartOfNextMonth(start);
            if (e.Year != 0 && civil::FromSeconds(start).wYear > 1990 + e.Year) break;
            Calc again;
            const std::int64_t next = ComputeOnce(again, table, i, start, ctx, targets, true);
            if (!again.failed) {
                t = next > afterMin ? next : 0;
                break;
            }
        }
    }
    return t;
}

bool RuleAllowsMinute(int rule, const HolidayDays* holidays, std::int64_t minutes) {
    const SystemTime d = civil::FromSeconds(minutes * 60);
    return HolidayRuleAllows(rule, holidays, d.wYear, d.wMonth, d.wDay, d.wDayOfWeek);
}

// The holiday rule that decides alarm e's rings: its own; relative alarms
// follow their target's allowed rings and have none of their own.
int EffectiveHolidayRule(const AlarmEntry& e) {
    return e.Type == AlarmTypeRelative ? int{AlarmHolidayAny} : int{ValidHolidayRule(e.Holiday)};
}

std::int64_t NextRing(const AlarmTable& table, int i, const ScheduleContext& ctx,
                      const std::vector<std::int64_t>* targets) {
    if (!RingTest(table, i)) return 0;
    const AlarmEntry& e = table.entries[static_cast<std::size_t>(i)];
    const std::int64_t now = ctx.WallSeconds(e);
    std::int64_t t = ScheduleRing(table, i, now, false, ctx, targets);
    const int rule = EffectiveHolidayRule(e);
    if (rule == AlarmHolidayAny || t == 0) return t;

    // The first ring of the schedule that the rule allows: each ring on a day
    // the rule keeps free gives way to the schedule's first ring from the
    // next day on (a random alarm keeps its time of day and moves a day).
    const HolidayDays* holidays = ctx.holidays.get();
    if (HolidayRuleNeverRings(rule, holidays)) return 0;
    const std::int64_t limit = FloorDiv(now, 60) + kHolidaySearchDays * 1440;
    for (std::int64_t step = 0; step <= kHolidaySearchDays && t != 0 && t <= limit; ++step) {
        if (RuleAllowsMinute(rule, holidays, t)) return t;
        if (e.Type == AlarmTypeRandom) {
            t += 1440;
            continue;
        }
        const std::int64_t nextDay = (FloorDiv(t, 1440) + 1) * kDay;
        t = ScheduleRing(table, i, nextDay, true, ctx, targets);
    }
    return 0;
}

}  // namespace

std::int64_t NextRingTime(const AlarmTable& table, int i, const ScheduleContext& ctx) {
    return NextRing(table, i, ctx, nullptr);
}

bool StoredRingAllowed(const AlarmTable& table, int i, const ScheduleContext& ctx) {
    if (i < 0 || i >= table.Count()) return true;
    const AlarmEntry& e = table.entries[static_cast<std::size_t>(i)];
    const int rule = EffectiveHolidayRule(e);
    return rule == AlarmHolidayAny || e.Next <= 0 || RuleAllowsMinute(rule, ctx.holidays.get(), e.Next);
}

int FindNextAlarm(const AlarmTable& table, const ScheduleContext& ctx) {
    const int count = table.Count();
    const auto candidate = [&](int i) {
        const AlarmEntry& e = table.entries[static_cast<std::size_t>(i)];
        return (e.ON & AlarmOnEnabled) && !(e.Type == AlarmTypeWeekday && WeekMask(e) == 0);
    };
    // The alarms that are not relative first, so that a relative alarm takes
    // its target's ring from them instead of computing it again.
    std::vector<std::int64_t> rings(static_cast<std::size_t>(count), 0);
    for (int i = 0; i < count; ++i)
        if (candidate(i) && table.entries[static_cast<std::size_t>(i)].Type != AlarmTypeRelative)
            rings[static_cast<std::size_t>(i)] = NextRing(table, i, ctx, nullptr);
    std::int64_t best = civil::ClockLimit;
    int found = -1;
    const std::int64_t nowMin = FloorDiv(ctx.ClockSeconds, 60);
    for (int i = 0; i < count; ++i) {
        if (!candidate(i)) continue;
        const AlarmEntry& e = table.entries[static_cast<std::size_t>(i)];
        const std::int64_t ring =
            e.Type == AlarmTypeRelative ? NextRing(table, i, ctx, &rings) : rings[static_cast<std::size_t>(i)];
        if (ring == 0) continue;
        const std::int64_t t = ring - ctx.ZoneShiftMinutes(e.Zone);
        if (t < best && t > nowMin) {
            best = t;
            found = i;
        }
    }
    return found;
}

RingPreviewResult RingPreview(const AlarmTable& table, int i, std::int64_t nowSeconds, int mode,
                              const ScheduleContext& ctx) {
    RingPreviewResult r;
    if (i < 0 || i >= table.Count()) {
        r.dateTime = civil::FromSeconds(nowSeconds);
        return r;
    }
    const AlarmEntry& e = table.entries[static_cast<std::size_t>(i)];
    r.ringSeconds = NextRingTime(table, i, ctx) * 60;
    const std::int64_t local = r.ringSeconds - static_cast<std::int64_t>(ctx.ZoneShiftMinutes(e.Zone)) * 60;
    r.dateTime = civil::FromSeconds(mode == 2 || mode == 3 ? nowSeconds : local);
    r.verdict = r.ringSeconds < nowSeconds ? -1 : (RingTest(table, i) ? 1 : 0);
    return r;
}
