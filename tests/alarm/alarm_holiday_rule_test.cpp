// Holiday rules of alarms against the shipped holiday file: which rings each
// rule lets through, the bounded search, relative and random alarms, a
// changed holiday file, and the texts that name the rule.
#include "alarm/alarm_descriptions.h"
#include "alarm/alarm_holiday_rule.h"
#include "alarm/alarm_schedule.h"
#include "alarm_test_util.h"
#include "calendar/holiday_days.h"
#include "calendar/holiday_file.h"

#include <gtest/gtest.h>

namespace {

const HolidayCalendar& Shipped() {
    static const HolidayCalendar calendar = [] {
        HolidayCalendar c;
        LoadHolidayFile(QStringLiteral(MARVOLIN_SOURCE_DIR "/res/MarvolinJapanCalendar.ini"), c);
        return c;
    }();
    return calendar;
}

ScheduleContext At(std::int64_t now, const HolidayCalendar& calendar = Shipped()) {
    ScheduleContext ctx;
    ctx.ClockSeconds = now;
    ctx.holidays = std::make_shared<const HolidayDays>(calendar);
    return ctx;
}

AlarmEntry WithRule(AlarmEntry e, int rule) {
    e.Holiday = static_cast<std::int16_t>(rule);
    return e;
}
AlarmEntry Weekdays(int week, int hour, int minute, int rule) {
    AlarmEntry e = WithRule(Daily(hour, minute), rule);
    e.Type = AlarmTypeWeekday;
    e.Week = static_cast<std::int16_t>(week);
    return e;
}
AlarmEntry DateOn(int month, int day, int hour, int minute, int rule) {
    AlarmEntry e = WithRule(Daily(hour, minute), rule);
    e.Type = AlarmTypeDate;
    e.Month = static_cast<std::int16_t>(month);
    e.Day = static_cast<std::int16_t>(day);
    return e;
}
AlarmEntry EveryHour(int minute, int rule) { return WithRule(Daily(-1, minute), rule); }

constexpr int kMonToFri = 62;

struct RuleCase {
    const char* name;
    AlarmEntry alarm;
    std::int64_t now;       // seconds on the computer's wall clock
    std::int64_t expected;  // minutes, 0 none
};

class HolidayRuleTable : public ::testing::TestWithParam<RuleCase> {};

TEST_P(HolidayRuleTable, FirstAllowedRing) {
    const RuleCase& c = GetParam();
    EXPECT_EQ(NextRingTime(TableOf({c.alarm}), 0, At(c.now)), c.expected) << c.name;
}

// 2027-01-08 is a Friday and 2027-01-11 成人の日; 2027-04-29 昭和の日 is a
// Thursday, 5/1-5/2 a weekend, 5/3-5/5 holidays; 2027-12-29 a Wednesday.
INSTANTIATE_TEST_SUITE_P(
    Rules, HolidayRuleTable,
    ::testing::Values(
        RuleCase{"mon-fri not on holidays skips 成人の日", Weekdays(kMonToFri, 7, 0, 1), Sec(2027, 1, 8, 8, 0),
                 Min(2027, 1, 12, 7, 0)},
        RuleCase{"mon-fri any day rings on 成人の日", Weekdays(kMonToFri, 7, 0, 0), Sec(2027, 1, 8, 8, 0),
                 Min(2027, 1, 11, 7, 0)},
        RuleCase{"working days skip 昭和の日", WithRule(Daily(7, 0), 3), Sec(2027, 4, 28, 8, 0), Min(2027, 4, 30, 7, 0)},
        RuleCase{"working days skip the weekend and 5/3-5/5", WithRule(Daily(7, 0), 3), Sec(2027, 4, 30, 8, 0),
                 Min(2027, 5, 6, 7, 0)},
        RuleCase{"only on holidays: the next holiday", WithRule(Daily(7, 0), 2), Sec(2027, 1, 8, 8, 0),
                 Min(2027, 1, 11, 7, 0)},
        RuleCase{"only on holidays: a 振替休日 counts", WithRule(Daily(9, 0), 2), Sec(2027, 3, 22, 10, 0),
                 Min(2027, 4, 29, 9, 0)},
        RuleCase{"office days skip 12/29-1/3", WithRule(Daily(7, 0), 4), Sec(2027, 12, 28, 8, 0),
                 Min(2028, 1, 4, 7, 0)},
        RuleCase{"not on holidays lets 12/29 through", WithRule(Daily(7, 0), 1), Sec(2027, 12, 28, 8, 0),
                 Min(2027, 12, 29, 7, 0)},
        RuleCase{"every hour skips the whole holiday", EveryHour(30, 1), Sec(2027, 1, 10, 23, 45),
                 Min(2027, 1, 12, 0, 30)},
        RuleCase{"every hour within an allowed day", EveryHour(30, 1), Sec(2027, 1, 12, 9, 45),
                 Min(2027, 1, 12, 10, 30)},
        RuleCase{"monthly 11th skips 成人の日 and 建国記念の日", DateOn(0, 11, 7, 0, 1), Sec(2027, 1, 8, 8, 0),
                 Min(2027, 3, 11, 7, 0)},
        RuleCase{"yearly date that is always a holiday never rings", DateOn(1, 1, 7, 0, 1), Sec(2027, 1, 8, 8, 0), 0},
        RuleCase{"a stored rule outside 0..4 is none", WithRule(Daily(7, 0), 9), Sec(2027, 1, 10, 8, 0),
                 Min(2027, 1, 11, 7, 0)}));

TEST(HolidayRule, SearchEndsWhenTheRuleCanNeverRing) {
    // Only on holidays with a file that has none, and with one whose last
    // holiday lies behind: no ring, and the search ends.
    EXPECT_EQ(NextRingTime(TableOf({WithRule(Daily(7, 0), 2)}), 0, At(Sec(2027, 1, 8), HolidayCalendar{})), 0);
    HolidayCalendar ended;
    HolidayRule once;
    once.month = 1;
    once.day = 1;
    once.firstYear = 2000;
    once.lastYear = 2027;
    once.name = QStringLiteral("元日");
    ended.holidays.push_back(once);
    EXPECT_EQ(NextRingTime(TableOf({WithRule(Daily(7, 0), 2)}), 0, At(Sec(2027, 1, 8), ended)), 0);
    EXPECT_EQ(NextRingTime(TableOf({WithRule(Daily(7, 0), 2)}), 0, At(Sec(2026, 12, 30), ended)),
              Min(2027, 1, 1, 7, 0));
    // Without a holiday table the weekend part of rule 3 still holds.
    ScheduleContext none;
    none.ClockSeconds = Sec(2027, 1, 8, 8, 0);
    EXPECT_EQ(NextRingTime(TableOf({WithRule(Daily(7, 0), 3)}), 0, none), Min(2027, 1, 11, 7, 0));
}

TEST(HolidayRule, RelativeAlarmFollowsTheTargetsAllowedRing) {
    // One hour before a Mon-Fri 7:00 alarm that skips holidays; the relative
    // alarm's own rule value plays no part.
    AlarmEntry before = WithRule(Daily(0, 0), 2);
    before.Type = AlarmTypeRelative;
    before.RelTarget = 1;
    before.RelUnit = 4;
    before.RelAmount = 1;
    const AlarmTable t = TableOf({Weekdays(kMonToFri, 7, 0, 1), before});
    const ScheduleContext ctx = At(Sec(2027, 1, 8, 8, 0));
    EXPECT_EQ(NextRingTime(t, 1, ctx), Min(2027, 1, 12, 6, 0));
    EXPECT_EQ(FindNextAlarm(t, ctx), 1);
}

TEST(HolidayRule, RandomDrawOnAHolidayMovesToTheNextAllowedDay) {
    // Once a day from 2027-01-10 12:00: with draws of 0 the ring is one day on,
    // 成人の日 12:00, which rule 1 moves to the 12th at the same time.
    AlarmEntry e = WithRule(Daily(0, 0), 1);
    e.Type = AlarmTypeRandom;
    ScheduleContext ctx = At(Sec(2027, 1, 10, 12, 0));
    ScriptedRandom random({0});
    ctx.random = &random;
    EXPECT_EQ(NextRingTime(TableOf({e}), 0, ctx), Min(2027, 1, 12, 12, 0));
}

TEST(HolidayRule, HolidayDaysKeepTheTableUntilTheRulesChange) {
    std::shared_ptr<const HolidayDays> cache;
    const auto first = CurrentHolidayDays(Shipped(), cache);
    EXPECT_EQ(CurrentHolidayDays(Shipped(), cache), first);
    HolidayCalendar changed = Shipped();
    changed.holidays.pop_back();
    EXPECT_NE(CurrentHolidayDays(changed, cache), first);
    // Substitute and bridge days across the turn of a year are marked too.
    EXPECT_TRUE(first->IsHoliday(2023, 1, 2));   // 振替休日 for a Sunday 元日
    EXPECT_FALSE(first->IsHoliday(2027, 1, 12));
}

TEST(HolidayRule, TextsNameTheRule) {
    AlarmEntry e = Weekdays(kMonToFri, 7, 0, 1);
    EXPECT_EQ(ScheduleSummary(e, false), QStringLiteral("月火水木金 AM7:00（祝日を除く）"));
    const AlarmTable t = TableOf({e});
    EXPECT_EQ(RingSentence(t, 0, 0, At(Sec(2027, 1, 8, 8, 0)), false).text,
              QStringLiteral("2027年1月12日(火) 午前7時00分 です。（祝日を除く）"));
    const AlarmTable never = TableOf({WithRule(Daily(7, 0), 2)});
    EXPECT_EQ(RingSentence(never, 0, 0, At(Sec(2027, 1, 8), HolidayCalendar{}), false).text,
              QStringLiteral("このアラームは、鳴りません。（祝日のみ）"));
    EXPECT_EQ(ScheduleSummary(Daily(7, 0), false), QStringLiteral("AM7:00"));
}

}  // namespace
