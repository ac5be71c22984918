/*
 * Checks the text of an alarm's message window, which is put together from optional pieces in a
 * fixed order: zone name, date or weekday, time, rule, ending, and then the message or the
 * question of a power action. Each case puts one entry in a table, as the text function takes a
 * table and an index; a relative alarm needs that table to reach its target. The last tests cover
 * the length limits of the message and of the question.
 */
#include "alarm/message_text.h"
#include "platform/civil_time.h"

#include <gtest/gtest.h>

namespace {

// An entry's Next and the input's nowMin count minutes, while civil time counts seconds, hence the
// division by 60.
std::int64_t Min(int y, int mo, int d, int h, int mi) { return civil::ToSeconds(y, mo, d, h, mi, 0) / 60; }

MessageTextInput In(std::int64_t nowMin, bool use24h = false, const QString& zone = {}, const QString& logon = {}) {
    MessageTextInput in;
    in.nowMin = nowMin;
    in.use24h = use24h;
    in.zoneName = zone;
    in.logonName = logon;
    return in;
}

// One row of the table. The text is UTF-8 and is converted just before it is compared.
struct Case {
    const char* name;
    AlarmEntry entry;
    MessageTextInput in;
    const char* text;
};

}  // namespace

TEST(MessageText, PiecesInOrder) {
    const std::int64_t mon7 = Min(2026, 1, 5, 7, 0);  // a Monday
    // The tweak runs last, so it can replace the defaults, Next included: the noon case adds 5 *
    // 60 minutes to 7:00 and gets 12:00.
    auto entry = [&](int type, auto&& tweak) {
        AlarmEntry e;
        e.ON = AlarmOnEnabled;
        e.Type = type;
        e.Next = mon7;
        tweak(e);
        return e;
    };
    // The ending depends on the distance between nowMin and Next: at 120 minutes late it is
    // dropped. A set Year brings both year and month into the date even when Month is 0, and both
    // are taken from Next, not from the entry's fields. Noon and midnight are written as 12, never
    // as 0.
    const Case cases[] = {
        {"daily", entry(AlarmTypeDaily, [](AlarmEntry&) {}), In(mon7), "午前7時00分 です。"},
        {"24h", entry(AlarmTypeDaily, [](AlarmEntry&) {}), In(mon7, true), "7時00分 です。"},
        {"noon is 12 pm", entry(AlarmTypeDaily, [&](AlarmEntry& e) { e.Next = mon7 + 5 * 60; }), In(mon7 + 300),
         "午後12時00分 です。"}, 
        {"midnight", entry(AlarmTypeDaily, [&](AlarmEntry& e) { e.Next = mon7 - 7 * 60; }), In(mon7 - 420),
         "午前12時00分 です。"},
        {"late: no です", entry(AlarmTypeDaily, [](AlarmEntry&) {}), In(mon7 + 120), "午前7時00分 "},
        {"date every month", entry(AlarmTypeDate, [](AlarmEntry& e) { e.Month = 0; }), In(mon7), "5日 午前7時00分 です。"},
        {"date in a month", entry(AlarmTypeDate, [](AlarmEntry& e) { e.Month = 1; }), In(mon7),
         "1月5日 午前7時00分 です。"},
        {"date in a year", entry(AlarmTypeDate, [](AlarmEntry& e) { e.Month = 0; e.Year = 36; }), In(mon7),
         "2026年1月5日 午前7時00分 です。"},
        {"weekday", entry(AlarmTypeWeekday, [](AlarmEntry&) {}), In(mon7), "月曜日 午前7時00分 です。"},
        {"random", entry(AlarmTypeRandom, [](AlarmEntry& e) { e.RandomCount = 3; e.RandomUnit = 2; }), In(mon7),
         "午前7時00分 \nランダム 3週間 に一回 です。"},
        {"zone and message", entry(AlarmTypeDaily, [](AlarmEntry& e) { e.MES = "会議\r\n資料"; }),
         In(mon7, false, "ロンドン"), "\"ロンドン\"、午前7時00分 です。\n会議\r\n資料"},
        {"log off", entry(AlarmTypeDaily, [](AlarmEntry& e) { e.Action = AlarmActionLogOff; }),
         In(mon7, false, {}, "taro"), "午前7時00分 です。\ntaro を ログオフしますか？"},
        {"stand-by", entry(AlarmTypeDaily, [](AlarmEntry& e) { e.Action = AlarmActionStandBy; }), In(mon7),
         "午前7時00分 です。\nスタンバイしますか？"},
    };
    for (const Case& c : cases) {
        AlarmTable table;
        table.Allocate(1);
        table.entries[0] = c.entry;
        EXPECT_EQ(AlarmMessageText(table, 0, c.in), QString::fromUtf8(c.text)) << c.name;
    }
}

TEST(MessageText, RelativeAlarmShowsItsTargetsTime) {
    AlarmTable table;
    table.Allocate(2);
    table.entries[0].Type = AlarmTypeDaily;
    table.entries[0].Next = Min(2026, 1, 6, 9, 30);
    AlarmEntry& rel = table.entries[1];
    rel.Type = AlarmTypeRelative;
    // Targets count from 1, so this names entries[0]. The text gives the target's 9:30 and the
    // distance of 2 hours, not the alarm's own 7:30.
    rel.RelTarget = 1;
    rel.RelAmount = 2;
    rel.RelUnit = 4;
    rel.Next = Min(2026, 1, 6, 7, 30);
    EXPECT_EQ(AlarmMessageText(table, 1, In(rel.Next)), "午前9時30分 の 2時間前 です。");
    rel.RelTarget = 9;  // a target outside the table shows the start of the scale, not a crash
    EXPECT_TRUE(AlarmMessageText(table, 1, In(rel.Next)).endsWith("の 2時間前 です。"));
}

TEST(MessageText, LongMessageIsCutToTheBuffer) {
    AlarmTable table;
    table.Allocate(1);
    // The 300 characters of the message and the 100 of the logon name are more than the text may
    // hold, so the result must have exactly the limit's length.
    table.entries[0].MES = QString(300, u'あ');
    table.entries[0].Action = AlarmActionLogOff;
    const QString text = AlarmMessageText(table, 0, In(0, false, {}, QString(100, u'x')));
    EXPECT_EQ(text.size(), kMessageTextLimit);
}

TEST(MessageText, PowerQuestions) {
    // The name is used just by the log-off question; this one leaves it out.
    EXPECT_EQ(PowerQuestionText(2, "taro"), "コンピューターを終了しますか？");
    EXPECT_EQ(PowerQuestionText(4, "taro"), "taro を ログオフしますか？");
    const QString longName = PowerQuestionText(4, QString(80, u'n'));
    // The name is shortened, not the question. The ending checked below has 12 characters, so 38
    // of the 80 letters remain.
    EXPECT_EQ(longName.size(), 50);
    EXPECT_TRUE(longName.endsWith(" を ログオフしますか？"));
}
