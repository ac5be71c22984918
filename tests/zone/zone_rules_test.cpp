// Transition dates, daylight-saving periods and the offsets they give.
#include "zone/zone_rules.h"
#include "zone_fakes.h"

#include <gtest/gtest.h>

namespace {

using civil::ToSeconds;

// Checks the daylight-saving arithmetic in layers: a month and occurrence become a date, two such
// dates become a period, and the period decides the offset at a UTC second. The first test pins
// ResolveRuleDate to listed days, so the period test can use its results as expected values. A
// northern and a southern zone both appear because the southern period runs over the new year.
TEST(ResolveRuleDate, FindsTheSundayOfEachOccurrence) {
    struct Case { int year, month, occurrence, day; };
    const Case cases[] = {
        {2026, 3, 2, 8},    // March 2026 begins on a Sunday
        {2026, 6, 2, 14},   // June 2026 begins on a Monday
        {2026, 8, 1, 2},    // August 2026 begins on a Saturday
        {2026, 3, 1, 1},
        {2026, 10, 5, 25},  // last Sunday; the 31st is a Saturday
        {2026, 12, 5, 27},  // last Sunday of December stays in December
        {2026, 3, 5, 29},
        {2032, 2, 5, 29},   // leap February ending on a Sunday
        {2026, 11, 4, 22},
    };
    for (const Case& c : cases) {
        // Occurrence 5 means the last Sunday, even where the month has four: October 2026 has the
        // 4th, 11th, 18th and 25th, so 5 gives the 25th.
        const civil::SystemTime d = ResolveRuleDate(Rule(c.month, c.occurrence, 2, 30), c.year);
        EXPECT_EQ(d.wYear, c.year);
        EXPECT_EQ(d.wMonth, c.month);
        EXPECT_EQ(d.wDay, c.day) << c.year << "-" << c.month << " occurrence " << c.occurrence;
        EXPECT_EQ(d.wDayOfWeek, 0);
        // The weekday is worked out again from the day number, so a wDayOfWeek merely set to 0
        // cannot hide a wrong day.
        EXPECT_EQ(civil::WeekdayFromDays(civil::DaysFromCivil(d.wYear, d.wMonth, d.wDay)), 0);
        EXPECT_EQ(d.wHour, 2);
        EXPECT_EQ(d.wMinute, 30);
    }
}

TEST(DaylightPeriod, PicksTheWinterThatHoldsTheReferenceMonth) {
    ZoneRules r = SydneyRules();
    const auto february = DaylightPeriod(r, 2026, 2);
    ASSERT_TRUE(february);
    EXPECT_EQ(february->start, ResolveRuleDate(r.DaylightDate, 2025));
    EXPECT_EQ(february->end, ResolveRuleDate(r.StandardDate, 2026));
    const auto april = DaylightPeriod(r, 2026, 4);  // the end's own month still belongs to the old winter
    ASSERT_TRUE(april);
    EXPECT_EQ(april->start.wYear, 2025);
    // May is past the end month, so the period moves on to October 2026 through April 2027.
    const auto may = DaylightPeriod(r, 2026, 5);
    ASSERT_TRUE(may);
    EXPECT_EQ(may->start, ResolveRuleDate(r.DaylightDate, 2026));
    EXPECT_EQ(may->end, ResolveRuleDate(r.StandardDate, 2027));

    const auto summer = DaylightPeriod(EasternRules(), 2026, 1);
    ASSERT_TRUE(summer);
    EXPECT_EQ(summer->start.wYear, 2026);
    EXPECT_EQ(summer->end.wYear, 2026);

    // FixedRules sets no transition dates, so there is no period to return.
    EXPECT_FALSE(DaylightPeriod(FixedRules(-540, "Tokyo"), 2026, 6));
}

TEST(ZoneOffsetAt, SwitchesAtTheExactMoments) {
    const ZoneRules ny = EasternRules();
    // 2026-03-08 2:00 EST = 07:00 UTC; 2026-11-01 2:00 EDT = 06:00 UTC.
    const std::int64_t start = ToSeconds(2026, 3, 8, 7);
    const std::int64_t end = ToSeconds(2026, 11, 1, 6);
    // Offsets have the opposite sign of Bias: 300 gives -300, and with DaylightBias -60 the sum
    // 240 gives -240. The start second already counts as daylight time, the end second no longer
    // does.
    EXPECT_EQ(ZoneOffsetAt(ny, start - 1), -300);
    EXPECT_EQ(ZoneOffsetAt(ny, start), -240);
    EXPECT_EQ(ZoneOffsetAt(ny, end - 1), -240);
    EXPECT_EQ(ZoneOffsetAt(ny, end), -300);
    EXPECT_EQ(UtcToZoneLocal(ny, ToSeconds(2026, 7, 1, 12)), ToSeconds(2026, 7, 1, 8));

    const ZoneRules sydney = SydneyRules();
    EXPECT_EQ(ZoneOffsetAt(sydney, ToSeconds(2026, 1, 15, 12)), 660);
    EXPECT_EQ(ZoneOffsetAt(sydney, ToSeconds(2026, 7, 15, 12)), 600);
    // Late December lies in the period that ends the next April, mid-January in the one begun the
    // October before.
    EXPECT_EQ(ZoneOffsetAt(sydney, ToSeconds(2026, 12, 31, 12)), 660);
    // 2026-10-04 2:00 AEST = 10-03 16:00 UTC; 2026-04-05 3:00 AEDT = 04-04 16:00 UTC.
    EXPECT_EQ(ZoneOffsetAt(sydney, ToSeconds(2026, 10, 3, 16) - 1), 600);
    EXPECT_EQ(ZoneOffsetAt(sydney, ToSeconds(2026, 10, 3, 16)), 660);
    EXPECT_EQ(ZoneOffsetAt(sydney, ToSeconds(2026, 4, 4, 16) - 1), 660);
    EXPECT_EQ(ZoneOffsetAt(sydney, ToSeconds(2026, 4, 4, 16)), 600);
}

TEST(ZoneOffsetAt, DamagedRulesGiveStandardTime) {
    ZoneRules r = EasternRules();
    // One unusable date is enough to drop daylight time altogether. July would otherwise give
    // -240, so -300 shows that the rule was ignored.
    r.DaylightDate.wMonth = 13;
    EXPECT_EQ(ZoneOffsetAt(r, ToSeconds(2026, 7, 1)), -300);
    r = EasternRules();
    r.StandardDate.wDay = 0;
    EXPECT_EQ(ZoneOffsetAt(r, ToSeconds(2026, 7, 1)), -300);
}

}  // namespace
