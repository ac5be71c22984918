// The daylight-saving text: its pieces, the shift's sign, and when it says
// daylight saving is in effect.
#include "zone/daylight_info.h"
#include "zone/zone_rules.h"
#include "zone_fakes.h"

#include <gtest/gtest.h>

namespace {

using civil::ToSeconds;

// The table holds a single zone at index 0 with a count of 1, so a larger index in the input finds
// no rules. Biases are minutes to add to local time to reach UTC, so Tokyo is -540.
SystemZoneTable TableWith(const ZoneRules& rules, std::int32_t computerBias = 0) {
    SystemZoneTable t;
    t.entries = {Zone("Zone", rules)};
    t.count = 1;
    t.RuleYear = 2026;
    t.ComputerBias = computerBias;
    return t;
}

DaylightInfoInput At(std::int64_t utc, std::int32_t computerBias = 0) {
    DaylightInfoInput in;
    in.utcNow = utc;
    // The base time is the computer's local time: a bias of -540 adds 32400 seconds. A test with a
    // biased computer must give the same bias here and to TableWith.
    in.baseTime = utc - std::int64_t{computerBias} * 60;
    return in;
}

TEST(FormatDaylightInfo, ManualEntriesAndZonesWithoutDaylightSaving) {
    const PlainFormat f;
    DaylightInfoInput in = At(ToSeconds(2026, 7, 1));
    in.systemZone = false;
    // A manual entry gives one space, not an empty string.
    EXPECT_EQ(FormatDaylightInfo(TableWith(EasternRules()), in, f), QStringLiteral(" "));
    in.systemZone = true;
    EXPECT_EQ(FormatDaylightInfo(TableWith(FixedRules(-540, "Tokyo")), in, f), QStringLiteral("夏時間なし"));
    in.enumIndex = 7;  // outside the table: no rules
    EXPECT_EQ(FormatDaylightInfo(TableWith(EasternRules()), in, f), QStringLiteral("夏時間なし"));
}

TEST(FormatDaylightInfo, FullTextWhileInEffect) {
    const PlainFormat f;
    // Tokyo computer (bias -540) looking at New York in July.
    const SystemZoneTable t = TableWith(EasternRules(), -540);
    // The dates come out in New York's own wall time, whatever the computer's bias.
    EXPECT_EQ(FormatDaylightInfo(t, At(ToSeconds(2026, 7, 1, 12), -540), f),
              QStringLiteral("夏時間開始 : 2026/03/08 2:00 (+1:00)\n夏時間終了 : 2026/11/01 2:00\n[夏時間施行中]"));
    // After the November switch the mark goes together with the line break before it.
    EXPECT_EQ(FormatDaylightInfo(t, At(ToSeconds(2026, 12, 1, 12), -540), f),
              QStringLiteral("夏時間開始 : 2026/03/08 2:00 (+1:00)\n夏時間終了 : 2026/11/01 2:00"));
}

TEST(FormatDaylightInfo, ShiftSigns) {
    const PlainFormat f;
    // DaylightBias has the opposite sign to the shift shown: -60 minutes means clocks go forward,
    // "+1:00". Zero keeps a blank where the sign would be.
    const struct { int bias; const char* shift; } cases[] = {
        {-60, "(+1:00)"}, {-30, "(+0:30)"}, {0, "( 0:00)"}, {60, "(-1:00)"}, {-150, "(+2:30)"}};
    for (const auto& c : cases) {
        ZoneRules r = EasternRules();
        r.DaylightBias = c.bias;
        const QString text = FormatDaylightInfo(TableWith(r), At(ToSeconds(2026, 1, 10)), f);
        EXPECT_TRUE(text.contains(QString::fromLatin1(c.shift))) << c.bias << " " << text.toStdString();
    }
}

TEST(FormatDaylightInfo, BothBoundsAreExclusive) {
    const PlainFormat f;
    const SystemZoneTable t = TableWith(EasternRules());
    const std::int64_t start = ToSeconds(2026, 3, 8, 7);  // 2:00 EST
    const std::int64_t end = ToSeconds(2026, 11, 1, 6);   // 2:00 EDT
    const QString mark = QStringLiteral("[夏時間施行中]");
    // One second either side pins down each bound. The last case is 1:30 EST, which is earlier
    // than 2:00 on the wall clock, so comparing wall times alone would wrongly still report
    // daylight saving.
    const struct { std::int64_t utc; bool inEffect; } cases[] = {
        {start, false}, {start + 1, true}, {end - 1, true}, {end, false},
        // The repeated hour after the switch back is standard time.
        {end + 1800, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatDaylightInfo(t, At(c.utc), f).contains(mark), c.inEffect) << c.utc;
}

TEST(FormatDaylightInfo, ReferenceMonthFollowsTheAdjustmentUnlessIgnored) {
    const PlainFormat f;
    const SystemZoneTable t = TableWith(SydneyRules());
    DaylightInfoInput in = At(ToSeconds(2026, 2, 10));
    // 10 February plus 120 days is 10 June, when Sydney's next start is October 2026.
    in.adjustOffset = 120LL * 86400;  // the clock runs four months ahead: June
    EXPECT_TRUE(FormatDaylightInfo(t, in, f).startsWith(QStringLiteral("夏時間開始 : 2026/10/04")));
    // This bit drops the adjustment, so the reference is February again, inside the period that
    // began in October 2025.
    in.ZoneDisp = 0x200;
    EXPECT_TRUE(FormatDaylightInfo(t, in, f).startsWith(QStringLiteral("夏時間開始 : 2025/10/05")));
}

TEST(FormatDaylightInfo, StaysWithinItsBuffer) {
    class LongFormat : public PlainFormat {
        QString ShortDate(const civil::SystemTime&) const override { return QString(40, u'x'); }
    } f;
    const QString text = FormatDaylightInfo(TableWith(EasternRules()), At(ToSeconds(2026, 7, 1)), f);
    // Two 40-character dates overfill the text. The exact size is checked so that cutting too
    // early fails as well.
    EXPECT_EQ(text.size(), kDaylightInfoCapacity - 1);
}

}  // namespace
