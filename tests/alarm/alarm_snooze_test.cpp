/*
 * Checks which put-off alarms are still to ring and in what order, the minute a put-off ring falls
 * due, and the Japanese texts that announce it. Moments are whole minutes, so the tests build them
 * from civil dates through one helper and compare them as plain integers.
 */
#include "alarm/alarm_snooze.h"

#include "platform/civil_time.h"

#include <gtest/gtest.h>

namespace {

std::int64_t Min(int y, int mo, int d, int h, int mi) { return civil::ToSeconds(y, mo, d, h, mi, 0) / 60; }

TEST(Snooze, WaitingRingsEarliestFirstOfEnabledAlarms) {
    AlarmTable table;
    table.Allocate(4);
    for (AlarmEntry& e : table.entries) e.ON = AlarmOnEnabled;
    table.entries[0].Snooze = Min(2026, 1, 5, 8, 0);
    table.entries[1].Snooze = Min(2026, 1, 5, 7, 40);
    // The same minute as entry 0: the tie is settled by the table index, so 0 comes before 2.
    table.entries[2].Snooze = Min(2026, 1, 5, 8, 0);
    table.entries[3].Snooze = Min(2026, 1, 5, 6, 0);
    table.entries[3].ON = 0;  // turned off: it will not ring
    const std::vector<SnoozedRing> want = {
        {Min(2026, 1, 5, 7, 40), 1}, {Min(2026, 1, 5, 8, 0), 0}, {Min(2026, 1, 5, 8, 0), 2}};
    EXPECT_EQ(SnoozedRings(table), want);
    EXPECT_EQ(SnoozeUntil(Min(2026, 1, 5, 23, 55), 10), Min(2026, 1, 6, 0, 5));
    EXPECT_EQ(SnoozeUntil(100, 0), 101);  // never the minute it was put off in
}

TEST(Snooze, Texts) {
    struct Case {
        int h, m;
        bool use24h;
        const char* text;
    };
    const Case cases[] = {{7, 40, false, "スヌーズ中：午前7時40分"}, {0, 5, false, "スヌーズ中：午前12時05分"},
                          {12, 0, false, "スヌーズ中：午後12時00分"}, {19, 3, true, "スヌーズ中：19時03分"}};
    for (const Case& c : cases)
        EXPECT_EQ(SnoozingText(Min(2026, 1, 5, c.h, c.m), c.use24h), QString::fromUtf8(c.text));

    AlarmTable table;
    table.Allocate(3);
    // The menu shows the text up to the line break, and numbers alarms from 1, so entry 2 is
    // アラーム3.
    table.entries[2].MES = QStringLiteral("起きて\r\n二行目");
    EXPECT_EQ(SnoozeMenuText(table, {Min(2026, 1, 5, 7, 40), 2}, false),
              QStringLiteral("スヌーズ中：午前7時40分 (アラーム3 起きて)"));
    EXPECT_EQ(SnoozeMenuText(table, {Min(2026, 1, 5, 7, 40), 0}, true), QStringLiteral("スヌーズ中：7時40分 (アラーム1)"));
    // 32 characters: the menu keeps the first 30 and puts three dots after them.
    table.entries[1].MES = QStringLiteral("一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十一二");
    EXPECT_EQ(SnoozeMenuText(table, {Min(2026, 1, 5, 7, 40), 1}, true),
              QStringLiteral("スヌーズ中：7時40分 (アラーム2 一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十...)"));
    table.entries[1].MES.chop(2);  // exactly 30: whole
    EXPECT_EQ(SnoozeMenuText(table, {Min(2026, 1, 5, 7, 40), 1}, true),
              QStringLiteral("スヌーズ中：7時40分 (アラーム2 一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十)"));
}

}  // namespace
