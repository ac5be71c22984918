/*
 * Exercises the path of alarm, signal and timer settings between memory and the registry-like
 * store, in both directions. Saving splits an alarm into named values under its own numbered
 * subkey; reading puts them together again, fills in what is missing and corrects what is out of
 * range. Most tests write raw values or save a table, read it back and compare fields, with a
 * fixed clock because reading can also compute next ring times. The last tests run the whole load,
 * which prepares the zones first and fills in desktop sounds where nothing was stored.
 */
#include "alarm/alarm_store.h"
#include "alarm/alarm_record_values.h"
#include "platform/sqlite_registry.h"
#include "platform/memory_registry.h"
#include "platform/system_clock.h"
#include "platform/system_zones.h"
#include "alarm_test_util.h"
#include "support/temp_profile.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// An alarm with a value other than the default in every field.
AlarmEntry Unusual() {
    AlarmEntry e;
    e.Group = 4;
    e.ON = 1 | 2 | 16;
    e.Type = AlarmTypeDate;
    e.Action = AlarmActionRestart;
    e.WeekdayRule = 2;
    e.OpenWithApp = 1;
    e.Repeat = 1;
    e.MovieSpare = 7;
    e.Volume = 640;
    e.VideoSize = 3;
    e.LateCount = 45;
    e.LateUnlimited = 1;
    e.LateUnit = 4;
    e.Year = 35;
    // The negative and zero parts must survive the trip through text: together with the minute and
    // the weekday rule they are stored as "-8/0,-1:59,2".
    e.Month = -8;
    e.Day = 0;
    e.Hour = -1;
    e.Minute = 59;
    e.Week = 42;
    e.RelTarget = 9;
    e.RelAmount = 12;
    e.RelUnit = 5;
    e.RelAfter = 1;
    e.RandomCount = 6;
    e.RandomUnit = 2;
    e.WindowState = 3;
    e.DoSpare = 5;
    e.Zone = 2;
    e.MES = QStringLiteral("起きて\r\n二行目");
    e.File = QStringLiteral("/home/u/Music/朝.wav");
    e.Param = QStringLiteral("--loud");
    e.MesTimer = 90;
    // Wider than 32 bits, so both stored halves matter: 0x23456789 goes into the low one and 1
    // into the high one. A save that lost the high half would fail the comparison.
    e.Next = 0x1'2345'6789LL;
    e.Holiday = 4;
    e.Wake = 1;
    e.Snooze = 29'000'123;
    return e;
}

// GoogleTest builds a new fixture for each test, so no stored value leaks from one test into the
// next. The clock stands at 6:00 on 5 May 2025, which makes computed ring times predictable.
class AlarmStore : public ::testing::Test {
protected:
    std::unique_ptr<Registry> reg = MakeMemoryRegistry();
    ScheduleContext ctx;
    void SetUp() override { ctx.ClockSeconds = Sec(2025, 5, 5, 6, 0); }
    void SetCount(int n) {
        reg->CreateKey(kAlarmKey);
        reg->WriteDword(kAlarmKey, QStringLiteral("AlarmNumber"), static_cast<std::uint32_t>(n));
    }
};

TEST_F(AlarmStore, SubkeyNames) {
    // Subkeys count from 1 and are padded to two digits, growing to three when needed. Table index
    // i therefore lives under AlarmSubKey(i + 1).
    EXPECT_EQ(AlarmSubKey(1), kAlarmKey + QStringLiteral("\\01"));
    EXPECT_EQ(AlarmSubKey(100), kAlarmKey + QStringLiteral("\\100"));
}

TEST_F(AlarmStore, EmptySubkeyReadsAsDefaults) {
    SetCount(12);
    // Of the twelve counted alarms just the last gets a key, and that key holds no values. The
    // table must still have twelve entries, all filled from defaults.
    reg->CreateKey(AlarmSubKey(12));
    AlarmTable table;
    ReadAlarmKey(*reg, table, ctx);
    ASSERT_EQ(table.Count(), 12);
    const AlarmEntry& e = table.entries[11];
    // With no stored group, the group follows from the position: index 11 gives 1 while index 9
    // still gives 0.
    EXPECT_EQ(e.Group, 1);
    EXPECT_EQ(table.entries[9].Group, 0);
    EXPECT_EQ(e.ON, 0);
    EXPECT_EQ(e.Type, AlarmTypeDaily);
    EXPECT_EQ(e.Hour, 0);
    EXPECT_EQ(e.Minute, 0);
    EXPECT_EQ(e.Week, 127);
    EXPECT_EQ((std::vector<int>{e.RelTarget, e.RelAmount, e.RelUnit, e.RelAfter}), (std::vector<int>{1, 1, 3, 0}));
    EXPECT_EQ(e.RandomCount, 1);
    EXPECT_EQ(e.RandomUnit, 3);
    EXPECT_EQ(e.VideoSize, 2);
    EXPECT_EQ(e.Volume, 1000);
    EXPECT_EQ(e.LateCount, 3);
    EXPECT_EQ(e.LateUnit, 3);
    EXPECT_EQ(e.LateUnlimited, 1);
    EXPECT_EQ(e.Zone, 0);
    EXPECT_EQ(e.MesTimer, 30);
    EXPECT_EQ(e.Next, 0);
    // The template itself keeps its own two differences.
    EXPECT_EQ(table.Template.LateUnlimited, 0);
    EXPECT_EQ(table.Template.Volume, 0);
}

TEST_F(AlarmStore, ShortAndDamagedListTexts) {
    // A missing part and an unreadable part differ: an absent month or day becomes 1, as in "5"
    // and the empty text, but "x/y" gives 0 for both. Missing times and rules become 0, and
    // whatever follows the third list item is ignored. 6444444444 does not fit in 32 bits and ends
    // as rule 0.
    const struct {
        const char* text;
        int month, day, hour, minute, rule;
    } cases[] = {
        {"12/31", 12, 31, 0, 0, 0},
        {"5", 5, 1, 0, 0, 0},
        {"-8/0,-1:15,2", -8, 0, -1, 15, 2},
        {"", 1, 1, 0, 0, 0},
        {"x/y", 0, 0, 0, 0, 0},
        {"3/4,5:6,1,99,junk", 3, 4, 5, 6, 1},
        {"1/1,0:0,6444444444,", 1, 1, 0, 0, 0},  // a move that does not exist moves nothing
    };
    SetCount(1);
    reg->CreateKey(AlarmSubKey(1));
    for (const auto& c : cases) {
        reg->WriteString(AlarmSubKey(1), QStringLiteral("AlarmTime"), QString::fromUtf8(c.text));
        const AlarmEntry e = ReadAlarmEntry(*reg, AlarmSubKey(1), 0, AlarmEntry{});
        EXPECT_EQ((std::vector<int>{e.Month, e.Day, e.Hour, e.Minute, e.WeekdayRule}),
                  (std::vector<int>{c.month, c.day, c.hour, c.minute, c.rule}))
            << c.text;
    }
}

TEST_F(AlarmStore, CorrectionsAfterReading) {
    SetCount(1);
    const QString key = AlarmSubKey(1);
    reg->CreateKey(key);
    // The list holds target, amount, unit and direction. Target and amount start at 1, so the
    // zeros stored here are raised to 1.
    reg->WriteString(key, QStringLiteral("AlarmBetWeen"), QStringLiteral("0,0,4,0,"));
    reg->WriteString(key, QStringLiteral("AlarmRandom"), QStringLiteral("0,2,0,"));
    reg->WriteString(key, QStringLiteral("AlarmMovieDisp"), QStringLiteral("1,0,0,0,0,"));
    // A group of 23 comes back as 3, so an oversized number is not simply cut to the highest
    // group.
    reg->WriteDword(key, QStringLiteral("AlarmGroup"), 23);
    // Longer than a message may be: 300 characters are cut to 261.
    reg->WriteString(key, QStringLiteral("AlarmMES"), QString(300, u'あ'));
    // The low 16 bits alone would be 3, a plausible rule. The whole number has to be judged, and
    // it falls back to 0.
    reg->WriteDword(key, QStringLiteral("AlarmHoliday"), 0x10003);
    const AlarmEntry e = ReadAlarmEntry(*reg, key, 0, AlarmEntry{});
    EXPECT_EQ(e.Holiday, 0);
    EXPECT_EQ(e.RelTarget, 1);
    EXPECT_EQ(e.RelAmount, 1);
    EXPECT_EQ(e.RandomCount, 1);
    EXPECT_EQ(e.RandomUnit, 2);
    EXPECT_EQ(e.Volume, 1000);
    EXPECT_EQ(e.Group, 3);
    EXPECT_EQ(e.MES.size(), 261);
}

TEST_F(AlarmStore, SaveAndLoadKeepEveryField) {
    AlarmStoreData data;
    data.table.Allocate(3);
    // The unusual alarm sits between two default ones, so a value written to or read from a
    // neighbouring subkey would show up. Index 1 is stored under subkey 02.
    data.table.entries[1] = Unusual();
    data.signal = {1, 3, 1, QStringLiteral("/a.wav"), QStringLiteral("/b.wav")};
    data.timer.TimerTime = 90;
    data.timer.TimerUnit = 0;
    data.timer.TimerFile = QStringLiteral("/t.mp3");
    data.timer.TimerParam = QStringLiteral("-x");
    data.timer.TimerVideoSize = 1;
    data.timer.TimerOpenWithApp = 1;
    data.timer.TimerRepeat = 1;
    data.timer.TimerMovieSpare = 4;
    data.timer.TimerMBox = 1;
    data.timer.TimerDo = 2;
    data.timer.TimerWake = 1;
    data.table.WakeLead = 300;
    // The last argument includes the alarms in the save; with false, just the signal and timer
    // settings are written.
    ASSERT_TRUE(SaveAlarmStore(*reg, data, true));

    AlarmStoreData back;
    ReadSignalKey(*reg, back.signal);
    ReadTimerKey(*reg, back.timer);
    ReadAlarmKey(*reg, back.table, ctx);
    EXPECT_EQ(back.signal, data.signal);
    EXPECT_EQ(back.timer, data.timer);
    ASSERT_EQ(back.table.Count(), 3);
    EXPECT_EQ(back.table.entries[1], data.table.entries[1]);
    EXPECT_EQ(back.table.WakeLead, 300);
    EXPECT_EQ(reg->Read(AlarmSubKey(2), QStringLiteral("AlarmTime"))->text, QStringLiteral("-8/0,-1:59,2"));
    EXPECT_EQ(reg->Read(AlarmSubKey(2), QStringLiteral("AlarmNext2"))->dword, 1u);
    // A holiday rule of 0 is what its absence means: stores keep the values they had.
    EXPECT_EQ(reg->Read(AlarmSubKey(2), QStringLiteral("AlarmHoliday"))->dword, 4u);
    EXPECT_FALSE(reg->Read(AlarmSubKey(1), QStringLiteral("AlarmHoliday")));
    // Going back to 0 has to undo the 4 stored by the first save. If the save merely skipped the
    // zero, the old rule would return on the next read.
    data.table.entries[1].Holiday = 0;
    ASSERT_TRUE(SaveAlarmStore(*reg, data, true));
    ReadAlarmKey(*reg, back.table, ctx);
    EXPECT_EQ(back.table.entries[1].Holiday, 0);
}

// Saving a table writes only what changed, so that "OK" on a dialog of
// 10,000 alarms or a repeated import costs reads, not a rewrite of the store.
TEST_F(AlarmStore, SaveWritesOnlyTheValuesThatChanged) {
    // Notes each write as the last part of the key path plus the value name, such as
    // "01/AlarmTime", then passes it on to the memory store. The pass-through matters: the next
    // save compares against what is really stored.
    class CountingRegistry : public MemoryRegistry {
    public:
        bool Write(const QString& path, const RegValue& value) override {
            written << path.section(u'\\', -1) + u'/' + value.name;
            return MemoryRegistry::Write(path, value);
        }
        QStringList written;
    } store;
    AlarmStoreData data;
    data.table.Allocate(3);
    data.table.entries[1] = Unusual();
    ASSERT_TRUE(SaveAlarmStore(store, data, true));
    // The first save meets an empty store, so nothing can be skipped: three alarms with at least
    // 18 values each.
    EXPECT_GE(store.written.size(), 3 * 18);

    store.written.clear();
    data.table.entries[2].MES = QStringLiteral("新しい");
    data.table.entries[0].Hour = 9;
    ASSERT_TRUE(SaveAlarmStore(store, data, true));
    // The filter on "/Alarm" leaves out the signal and timer values. The version and the count
    // belong to the whole table, so they are taken out too, whether or not they were written
    // again.
    QStringList alarmWrites = store.written.filter(QStringLiteral("/Alarm"));
    alarmWrites.removeAll(QStringLiteral("Alarm/AlarmVersion"));
    alarmWrites.removeAll(QStringLiteral("Alarm/AlarmNumber"));
    // The hour is part of the AlarmTime text, so changing it rewrites that one value. The list is
    // in table order, not in the order of the edits above, and the untouched alarm 02 is absent.
    EXPECT_EQ(alarmWrites, (QStringList{"01/AlarmTime", "03/AlarmMES"}));

    // A value stored with another type is written again.
    store.WriteString(AlarmSubKey(2), QStringLiteral("AlarmON"), QStringLiteral("1"));
    store.written.clear();
    ASSERT_TRUE(SaveAlarmStore(store, data, true));
    // Comparing contents alone is not enough: a number kept as text would read back as missing, so
    // the type has to match as well.
    EXPECT_TRUE(store.written.contains(QStringLiteral("02/AlarmON")));
    AlarmStoreData back;
    ReadAlarmKey(store, back.table, ctx);
    EXPECT_EQ(back.table.entries[1], data.table.entries[1]);
    EXPECT_EQ(back.table.entries[2].MES, QStringLiteral("新しい"));
}

TEST_F(AlarmStore, SaveWithoutAlarmsLeavesThem) {
    AlarmStoreData data;
    data.table.Allocate(2);
    ASSERT_TRUE(SaveAlarmStore(*reg, data, false));
    EXPECT_TRUE(reg->KeyExists(kSignalKey));
    EXPECT_TRUE(reg->KeyExists(kTimerKey));
    // The alarm key is not even created, so a later load still sees a store without alarms.
    EXPECT_FALSE(reg->KeyExists(kAlarmKey));
}

// The table is read in one pass over the store's values; each record must
// read as single reads of its values would: any spelling of a name, a
// number stored as four bytes, a text ended at a stored terminator, a value
// of the wrong type as missing, and names in any order from one record to
// the next.
class AlarmTableRead : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override { ctx.ClockSeconds = Sec(2025, 5, 5, 6, 0); }
    TempProfile profile;
    ScheduleContext ctx;
};

TEST_P(AlarmTableRead, EachRecordReadsAsItsSingleValues) {
    // The parameter picks the store: true opens an SQLite file in the temporary profile, false
    // uses memory. Both must give the same records from the same writes.
    const std::unique_ptr<Registry> r =
        GetParam() ? OpenSqliteRegistry(profile.File("settings.sqlite")) : MakeMemoryRegistry();
    r->CreateKey(kAlarmKey);
    r->WriteDword(kAlarmKey, "AlarmNumber", 3);
    const QString one = AlarmSubKey(1), two = AlarmSubKey(2), three = AlarmSubKey(3);
    for (const QString& k : {one, two, three}) r->CreateKey(k);
    r->WriteDword(one, "ALARMON", 1);
    r->WriteDword(one, "alarmtype", AlarmTypeDaily);
    r->WriteString(one, "AlarmTime", QStringLiteral("1/1,7:45,0,"));
    r->WriteString(one, "AlarmMES", QStringLiteral("一つ目"));
    // The same names in another order, some of them stored otherwise.
    r->WriteString(two, "AlarmMES", QStringLiteral("二つ目\0の残り"));
    // Four bytes, lowest first, read as the number 3. The length is given explicitly because the
    // literal contains zero bytes, at which a plain C string would end.
    r->WriteBinary(two, "AlarmON", QByteArray("\x03\0\0\0", 4));
    r->WriteString(two, "AlarmType", QStringLiteral("2"));  // not a number: missing
    r->WriteString(two, "AlarmTime", QStringLiteral("1/1,8:15,0,"));
    r->WriteDword(two, "AlarmHOLIDAY", 2);
    r->WriteDword(two, "AlarmFile", 7);  // stored, though no text: no sound rather than the new alarm's
    r->WriteBinary(three, "AlarmON", QByteArray("\x01\0", 2));  // not four bytes: missing
    // A name that is no alarm field must not disturb the fields around it.
    r->WriteString(three, "AlarmExtra", QStringLiteral("kept apart"));
    AlarmTable table;
    // Stands in for a sound that was not stored at all. Record three has no AlarmFile and receives
    // this path; record two has one of the wrong type and ends up with an empty path instead.
    table.NewAlarm.File = QStringLiteral("/sounds/new.oga");
    ReadAlarmKey(*r, table, ctx);
    ASSERT_EQ(table.Count(), 3);
    const AlarmEntry &a = table.entries[0], &b = table.entries[1], &c = table.entries[2];
    EXPECT_EQ(a.ON, 1);
    EXPECT_EQ(a.Type, AlarmTypeDaily);
    EXPECT_EQ(a.Hour * 60 + a.Minute, 7 * 60 + 45);
    EXPECT_EQ(a.MES, QStringLiteral("一つ目"));
    EXPECT_EQ(b.ON, 3);
    EXPECT_EQ(b.Type, AlarmEntry{}.Type);
    EXPECT_EQ(b.Hour * 60 + b.Minute, 8 * 60 + 15);
    EXPECT_EQ(b.MES, QStringLiteral("二つ目"));
    EXPECT_EQ(b.Holiday, 2);
    EXPECT_EQ(b.File, QString());
    EXPECT_EQ(c.ON, 0);
    EXPECT_EQ(c.File, QStringLiteral("/sounds/new.oga"));
    // A single record read from its key alone gives the same.
    const AlarmEntry alone = ReadAlarmEntry(*r, two, 1, table.Template);
    EXPECT_EQ(alone.ON, b.ON);
    EXPECT_EQ(alone.MES, b.MES);
    EXPECT_EQ(alone.Holiday, b.Holiday);
}

// Bool() supplies false and true, so the test runs once against each kind of store.
INSTANTIATE_TEST_SUITE_P(BothStores, AlarmTableRead, ::testing::Bool());

TEST(AlarmRecordValues, TheExactSpellingWinsOverAnotherOne) {
    const auto value = [](const char* name, std::uint32_t n) {
        RegValue v;
        v.name = QString::fromLatin1(name);
        v.dword = n;
        return v;
    };
    // Records in memory may hold a name twice in two spellings; the store's
    // own read looks for the exact one first.
    const QList<RegValue> first{value("alarmon", 1), value("AlarmON", 2), value("ALARMTYPE", 3)};
    const QList<RegValue> second{value("AlarmType", 4), value("alarmon", 5)};
    // One Names object serves both records. The type stands third in the first list and first in
    // the second, so a place remembered from one record must be checked against the actual name
    // before it is used for the next.
    AlarmRecordValues::Names names;
    const AlarmRecordValues a(first, names), b(second, names);
    // Both spellings are present and the exact one comes second, so taking the first match would
    // give 1 instead of 2.
    EXPECT_EQ(a[AlarmValue::ON]->dword, 2u);
    EXPECT_EQ(a[AlarmValue::Type]->dword, 3u);
    EXPECT_EQ(b[AlarmValue::Type]->dword, 4u);
    EXPECT_EQ(b[AlarmValue::ON]->dword, 5u);
    // A value the record does not hold is reported as a null pointer, so callers must test the
    // result before using it.
    EXPECT_EQ(b[AlarmValue::Group], nullptr);
}

TEST_F(AlarmStore, NextIsComputedOnlyWhenBothHalvesAreZero) {
    AlarmStoreData data;
    data.table.Allocate(3);
    data.table.entries[0] = Daily(7, 0);
    data.table.entries[1] = Daily(8, 0);
    // A stored next time that is not zero is kept as it is, even though a daily 8:00 alarm seen
    // from 6:00 would come out differently.
    data.table.entries[1].Next = 12345;
    // A relative alarm before its target in the table still sees it.
    data.table.entries[2] = Daily(9, 0);
    AlarmEntry rel;
    rel.ON = AlarmOnEnabled;
    rel.Type = AlarmTypeRelative;
    // Targets count from 1, so 3 means entries[2], the 9:00 alarm. The expected 8:00 lies one hour
    // before it.
    rel.RelTarget = 3;
    rel.RelUnit = 4;
    data.table.entries[0] = rel;
    ASSERT_TRUE(SaveAlarmStore(*reg, data, true));
    AlarmTable back;
    ReadAlarmKey(*reg, back, ctx);
    EXPECT_EQ(back.entries[0].Next, Min(2025, 5, 5, 8, 0));
    EXPECT_EQ(back.entries[1].Next, 12345);
    EXPECT_EQ(back.entries[2].Next, Min(2025, 5, 5, 9, 0));
}

TEST_F(AlarmStore, NextTimesBeyondTheClocksRangeAreBroughtToItsEnds) {
    // The limits of the civil clock, turned from seconds into minutes, since next times are kept
    // in minutes.
    const std::int64_t first = -civil::EpochOffset / 60, last = civil::ClockLimit / 60;
    // The high half carries the sign: 0x7FFFFFFF makes a huge positive number that is pulled down
    // to the last minute, and 0x80000000 a huge negative one that is pulled up to the first.
    // 0x12345678 with a high half of 0 lies in range and passes unchanged.
    for (const auto& [low, high, next] : {std::tuple{0xFFFFFFFFu, 0x7FFFFFFFu, last}, {0u, 0x80000000u, first},
                                          {0x12345678u, 0u, std::int64_t(0x12345678)}}) {
        EXPECT_EQ(JoinNext(low, high), next);
    }
    SetCount(1);
    reg->CreateKey(AlarmSubKey(1));
    reg->WriteDword(AlarmSubKey(1), QStringLiteral("AlarmNext"), 0xFFFFFFFFu);
    reg->WriteDword(AlarmSubKey(1), QStringLiteral("AlarmNext2"), 0x7FFFFFFFu);
    const AlarmEntry e = ReadAlarmEntry(*reg, AlarmSubKey(1), 0, AlarmEntry{});
    EXPECT_EQ(e.Next, last);
    // Multiplying the limited value by 60 must still give a time the calendar can convert;
    // unlimited, the stored halves would lie far beyond it.
    EXPECT_EQ(civil::FromSeconds(e.Next * 60).wYear, 30800);
}

TEST_F(AlarmStore, DamagedValuesKeepTheClockWorking) {
    // Zero, a number that is negative when read as signed, and one that is too large: each gives
    // the default number of alarms rather than an empty or enormous table.
    for (std::uint32_t count : {0u, 0xFFFFFFFFu, 0x8000u}) {
        SetCount(static_cast<int>(count));
        AlarmTable table;
        ReadAlarmKey(*reg, table, ctx);
        EXPECT_EQ(table.Count(), kDefaultAlarmNumber) << count;
    }
    // A text where a number belongs, and a number where a text belongs.
    SetCount(1);
    reg->CreateKey(AlarmSubKey(1));
    reg->WriteString(AlarmSubKey(1), QStringLiteral("AlarmON"), QStringLiteral("1"));
    reg->WriteDword(AlarmSubKey(1), QStringLiteral("AlarmTime"), 5);
    // A flag: any stored number other than 0 should count as 1, shown here with 7.
    reg->WriteDword(AlarmSubKey(1), QStringLiteral("AlarmWake"), 7);
    const AlarmEntry e = ReadAlarmEntry(*reg, AlarmSubKey(1), 0, AlarmEntry{});
    EXPECT_EQ(e.ON, 0);
    EXPECT_EQ(e.Month, 1);
    EXPECT_EQ(e.Wake, 1);
    // A wake lead beyond ten minutes, or a negative one, is the default.
    for (std::uint32_t lead : {601u, 0xFFFFFFFFu}) {
        reg->WriteDword(kAlarmKey, QStringLiteral("WakeLead"), lead);
        AlarmTable table;
        ReadAlarmKey(*reg, table, ctx);
        EXPECT_EQ(table.WakeLead, kDefaultWakeLead) << lead;
    }
}

TEST_F(AlarmStore, SignalAndTimerReadRules) {
    reg->CreateKey(kSignalKey);
    // With SignalON at 2 the stored SignalN of 3 is not used, and the pair reads as 1 and 1.
    // Further down, SignalON 4 with SignalN 7 reads as 1 and 2.
    reg->WriteDword(kSignalKey, QStringLiteral("SignalON"), 2);
    reg->WriteDword(kSignalKey, QStringLiteral("SignalN"), 3);
    reg->WriteDword(kSignalKey, QStringLiteral("SignalON30"), 3);
    SignalSettings s;
    ReadSignalKey(*reg, s);
    EXPECT_EQ(s.SignalON, 1);
    EXPECT_EQ(s.SignalN, 1);  // the older form's counted chime
    EXPECT_EQ(s.SignalON30, 1);
    reg->WriteDword(kSignalKey, QStringLiteral("SignalON"), 4);
    reg->WriteDword(kSignalKey, QStringLiteral("SignalN"), 7);
    ReadSignalKey(*reg, s);
    EXPECT_EQ(s.SignalON, 1);
    EXPECT_EQ(s.SignalN, 2);

    reg->CreateKey(kTimerKey);
    // 1005 comes back as 5, so the value is not held at an upper limit. The unit 6 likewise
    // becomes 2.
    reg->WriteDword(kTimerKey, QStringLiteral("TimerTime"), 1005);
    reg->WriteDword(kTimerKey, QStringLiteral("TimerUnit"), 6);
    reg->WriteDword(kTimerKey, QStringLiteral("TimerMBox"), 3);
    reg->WriteString(kTimerKey, QStringLiteral("TimerDo"), QStringLiteral("2,0,0,"));
    // The list ends after two numbers: they give the video size and the open-with-app flag, and
    // the missing repeat flag reads as 0.
    reg->WriteString(kTimerKey, QStringLiteral("TimerMovieDisp"), QStringLiteral("1,1"));
    reg->WriteDword(kTimerKey, QStringLiteral("TimerWake"), 3);
    TimerValues t;
    ReadTimerKey(*reg, t);
    EXPECT_EQ(t.TimerTime, 5);
    EXPECT_EQ(t.TimerUnit, 2);
    EXPECT_EQ(t.TimerMBox, 1);
    EXPECT_EQ(t.TimerDo, 2);
    EXPECT_EQ(t.TimerVideoSize, 1);
    EXPECT_EQ(t.TimerOpenWithApp, 1);
    EXPECT_EQ(t.TimerRepeat, 0);
    EXPECT_EQ(t.TimerWake, 1);
    // Nothing stored: the defaults.
    auto empty = MakeMemoryRegistry();
    TimerValues d;
    ReadTimerKey(*empty, d);
    EXPECT_EQ(d, TimerValues{});
}

TEST_F(AlarmStore, WriteNextTimeTouchesOnlyTheNextValues) {
    AlarmTable table;
    table.Allocate(2);
    // As a 64-bit number, -5 splits into 0xFFFFFFFB and 0xFFFFFFFF. Both halves must be written,
    // or the sign would be lost on reading.
    table.entries[1].Next = -5;
    ASSERT_TRUE(WriteNextTime(*reg, table, 1));
    const QList<RegValue> values = reg->Values(AlarmSubKey(2));
    ASSERT_EQ(values.size(), 2);
    EXPECT_EQ(values[0].name, QStringLiteral("AlarmNext"));
    EXPECT_EQ(values[0].dword, 0xFFFFFFFBu);
    EXPECT_EQ(values[1].dword, 0xFFFFFFFFu);
    // Index 2 is one past the end of the two-entry table, which is refused with false.
    EXPECT_FALSE(WriteNextTime(*reg, table, 2));
}

TEST_F(AlarmStore, PutOffRingsAreStoredAloneAndDamagedOnesAreNone) {
    AlarmTable table;
    table.Allocate(2);
    table.entries[0].Snooze = 29'000'000;
    ASSERT_TRUE(WriteSnoozeTime(*reg, table, 0));
    const QList<RegValue> values = reg->Values(AlarmSubKey(1));
    // A put-off ring takes a single 32-bit value, unlike the next time with its two halves, and
    // nothing else of the alarm may be written along with it.
    ASSERT_EQ(values.size(), 1);
    EXPECT_EQ(values[0].name, QStringLiteral("AlarmSnooze"));
    EXPECT_EQ(values[0].dword, 29'000'000u);
    // A stored value that cannot be a minute of its word reads back as none.
    table.entries[0].Snooze = -4;
    // The write itself succeeds with the negative number; the reader is the one that turns it into
    // 0, meaning no ring is put off.
    ASSERT_TRUE(WriteSnoozeTime(*reg, table, 0));
    EXPECT_EQ(ReadAlarmEntry(*reg, AlarmSubKey(1), 0, AlarmEntry{}).Snooze, 0);
    EXPECT_FALSE(WriteSnoozeTime(*reg, table, 2));
}

}  // namespace

#include "zone/system_zone_table.h"
#include "zone/zone_entry.h"

namespace {

TEST(LoadAlarmStore, PreparesZonesThenReadsAndClearsSlots) {
    auto reg = MakeMemoryRegistry();
    AlarmStoreData stored;
    stored.table.Allocate(2);
    stored.table.entries[0] = Daily(7, 0);
    stored.table.entries[1] = Daily(7, 0);
    // Both alarms are set for 7:00, but this one refers to entry 1 of the zone list. Its next time
    // can be right only if the zones are ready before the alarms are read.
    stored.table.entries[1].Zone = 1;
    stored.signal.SignalON = 1;
    ASSERT_TRUE(SaveAlarmStore(*reg, stored, true));

    const auto zones = MakeSystemZones();
    const auto clock = MakeShiftedClock(Sec(2025, 5, 5, 6, 0));
    SystemZoneTable zoneTable;
    ZoneList zoneList;
    const std::int64_t clockSeconds = Sec(2025, 5, 5, 6, 30);
    // The zone table and zone list are filled through this structure and examined after the load.
    // The clock's 6:00 plus 1800 seconds is the 6:30 that the callback returns.
    AlarmLoadInputs in{*reg, *zones, *clock, 1800, 0, zoneTable, zoneList, [&] { return clockSeconds; }, nullptr, {}, {}};
    AlarmStoreData data;
    // Starts with a larger table and occupied slots, so the load has to replace the old state: two
    // entries, with the player and timer slots back at 0.
    data.table.Allocate(5);
    data.table.playerSlots[0] = 42;
    data.table.timerSlot = 7;
    LoadAlarmStore(in, data);

    EXPECT_EQ(zoneList.entries.size(), 4u);  // the first-start list
    EXPECT_EQ(data.signal.SignalON, 1);
    ASSERT_EQ(data.table.Count(), 2);
    EXPECT_EQ(data.table.playerSlots, (std::vector<PlayerSlot>{0, 0}));
    EXPECT_EQ(data.table.timerSlot, 0u);
    EXPECT_EQ(data.table.entries[0].Next, Min(2025, 5, 5, 7, 0));
    // Alarm 2 follows entry 1 ("日本") through its current offset.
    ScheduleContext ctx;
    // Repeats the calculation with the bias and zones the load produced, so the expected time does
    // not depend on the zone data of the machine running the test.
    ctx.ClockSeconds = clockSeconds;
    ctx.ComputerBias = zoneTable.ComputerBias;
    ctx.zones = &zoneList;
    EXPECT_EQ(data.table.entries[1].Next, NextRingTime(data.table, 1, ctx));
    // Guards the comparison above, which would also hold if both sides were 0.
    EXPECT_NE(data.table.entries[1].Next, 0);
}

// The desktop's sounds fill what a first start has never stored, and nothing
// that the user stored, empty or not.
TEST(LoadAlarmStore, DesktopSoundsOnlyWhereNothingIsStored) {
    TempProfile dir;
    const QString stereo = dir.File(QStringLiteral("share/sounds/freedesktop/stereo"));
    ASSERT_TRUE(QDir().mkpath(stereo));
    // One file of each accepted ending. They stay empty, because the search looks at names and not
    // at contents.
    for (const char* name : {"alarm-clock-elapsed.oga", "bell.ogg", "complete.wav"}) {
        QFile f(stereo + u'/' + QLatin1String(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const DesktopSounds sounds =
        FindDesktopSounds({dir.File(QStringLiteral("nowhere")), dir.File(QStringLiteral("share"))});
    EXPECT_EQ(sounds.alarm, stereo + QStringLiteral("/alarm-clock-elapsed.oga"));
    EXPECT_EQ(sounds.bell, stereo + QStringLiteral("/bell.ogg"));
    EXPECT_EQ(sounds.complete, stereo + QStringLiteral("/complete.wav"));
    EXPECT_TRUE(FindDesktopSounds({dir.File(QStringLiteral("nowhere"))}).alarm.isEmpty());

    const auto zones = MakeSystemZones();
    const auto clock = MakeShiftedClock(Sec(2025, 5, 5, 6, 0));
    // Every call starts with new zone and alarm data, so differences between two results come from
    // the registry passed in.
    auto load = [&](Registry& reg) {
        SystemZoneTable zoneTable;
        ZoneList zoneList;
        AlarmLoadInputs in{reg, *zones, *clock, 0, 0, zoneTable, zoneList, nullptr, nullptr, {}, sounds};
        AlarmStoreData data;
        LoadAlarmStore(in, data);
        return data;
    };
    // A first start: every alarm, the timer and both signal sounds.
    auto fresh = MakeMemoryRegistry();
    const AlarmStoreData first = load(*fresh);
    EXPECT_EQ(first.signal.SignalWAV, sounds.bell);
    EXPECT_EQ(first.signal.SignalWAV3, sounds.complete);
    EXPECT_EQ(first.timer.TimerFile, sounds.alarm);
    ASSERT_EQ(first.table.Count(), kDefaultAlarmNumber);
    // The first and last entries stand for the whole table. Together with the desktop sound, an
    // alarm is also set to repeat.
    for (const AlarmEntry& e : {first.table.entries.front(), first.table.entries.back(), first.table.NewAlarm}) {
        EXPECT_EQ(e.File, sounds.alarm);
        EXPECT_EQ(e.Repeat, 1);
    }
    EXPECT_TRUE(first.table.Template.File.isEmpty());  // reads and pastes still start from the template

    // What a user stored stays, the empty fields included.
    auto stored = MakeMemoryRegistry();
    AlarmStoreData saved;
    // Entry 0 keeps its empty file name, and the save stores it as such. The load must tell this
    // stored empty text from a value that was never written; the signal and timer sounds are in
    // the same position.
    saved.table.Allocate(2);
    saved.table.entries[1].File = QStringLiteral("/music/own.wav");
    ASSERT_TRUE(SaveAlarmStore(*stored, saved, true));
    const AlarmStoreData again = load(*stored);
    EXPECT_TRUE(again.signal.SignalWAV.isEmpty());
    EXPECT_TRUE(again.signal.SignalWAV3.isEmpty());
    EXPECT_TRUE(again.timer.TimerFile.isEmpty());
    EXPECT_TRUE(again.table.entries[0].File.isEmpty());
    EXPECT_EQ(again.table.entries[0].Repeat, 0);
    EXPECT_EQ(again.table.entries[1].File, QStringLiteral("/music/own.wav"));
    EXPECT_EQ(again.table.NewAlarm.File, sounds.alarm);  // the dialog's new alarms still get it
}

}  // namespace
