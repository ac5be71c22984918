/*
 * Checks that alarms, signal and timer survive being written to the alarm section of a profile and
 * read back. WriteAlarmSection puts the parts of an AlarmStoreData and a flag into a ProfileFile,
 * and ReadAlarmSection fills a store from one; what the file lacks stays as held, comes from the
 * template or is computed from the fixture's clock. Some tests feed the reader hand-written text
 * with older key names, odd values or counts that don't fit. Progress callbacks are summed, so a
 * skipped or doubled step shows up.
 */
#include "alarm/alarm_section.h"
#include "alarm_test_util.h"

#include <gtest/gtest.h>

namespace {

const QString A = kAlarmSection;

struct SectionFixture : ::testing::Test {
    ScheduleContext ctx;
    // Monday 5 May 2025, 06:00, for ring times that the reader has to compute.
    void SetUp() override { ctx.ClockSeconds = Sec(2025, 5, 5, 6, 0); }

    // Goes through ToBytes and FromBytes, so the values have to survive as file bytes and not just
    // as keys in memory. The store read into is a fresh one, so nothing can be left over from the
    // input.
    AlarmStoreData RoundTrip(const AlarmStoreData& in, std::int32_t flagIn, std::int32_t& flagOut,
                             const KnownFolders* folders = nullptr) {
        ProfileFile f;
        WriteAlarmSection(f, in, flagIn, {}, folders);
        const ProfileFile back = ProfileFile::FromBytes(f.ToBytes());
        AlarmStoreData out;
        ReadAlarmSection(back, out, flagOut, {}, folders, ctx);
        return out;
    }
};

TEST_F(SectionFixture, ThreeMessageLinesAreWrittenAndReadBack) {
    AlarmStoreData data;
    data.table.Allocate(1);
    // The break at the end starts a third, empty line, which gets its own key and counts in
    // MESNum. Without it the final break would be lost on reading.
    data.table.entries[0].MES = QStringLiteral("a\r\nb\r\n");
    ProfileFile f;
    WriteAlarmSection(f, data, 5, {}, nullptr);
    EXPECT_EQ(f.GetString(A, QStringLiteral("Alarm00001MES"), QStringLiteral("?"), 261), QStringLiteral("a"));
    EXPECT_EQ(f.GetString(A, QStringLiteral("Alarm00001MES001"), QStringLiteral("?"), 261), QStringLiteral("b"));
    // The default "?" tells a key stored empty from one that is absent.
    EXPECT_EQ(f.GetString(A, QStringLiteral("Alarm00001MES002"), QStringLiteral("?"), 261), QString());
    EXPECT_EQ(f.GetInt(A, QStringLiteral("Alarm00001MESNum"), 0), 3);

    AlarmStoreData back;
    std::int32_t flag = 0;
    ReadAlarmSection(f, back, flag, {}, nullptr, ctx);
    EXPECT_EQ(back.table.entries[0].MES, QStringLiteral("a\r\nb\r\n"));

    // A shorter message removes the lines the longer one left.
    data.table.entries[0].MES = QStringLiteral("only");
    // Goes into the same ProfileFile, where the keys of the longer message still stand.
    WriteAlarmSection(f, data, 5, {}, nullptr);
    EXPECT_FALSE(f.HasKey(A, QStringLiteral("Alarm00001MES001")));
    EXPECT_FALSE(f.HasKey(A, QStringLiteral("Alarm00001MES002")));
    EXPECT_EQ(f.GetInt(A, QStringLiteral("Alarm00001MESNum"), 0), 1);
}

TEST_F(SectionFixture, LongMessagesAreCutToTheirBuffers) {
    QStringList lines;
    // 20 lines of 30 characters, each with its own letter, joined by 19 breaks of two characters:
    // 638 in all.
    for (int k = 0; k < 20; ++k) lines << QString(30, QChar(u'a' + k));
    AlarmStoreData data;
    data.table.Allocate(1);
    data.table.entries[0].MES = lines.join(QStringLiteral("\r\n"));
    ProfileFile f;
    WriteAlarmSection(f, data, 5, {}, nullptr);
    // The first line's key has no line number, so 15 lines end at MES014 and MES015 must not
    // exist.
    EXPECT_EQ(f.GetInt(A, QStringLiteral("Alarm00001MESNum"), 0), 15);
    EXPECT_FALSE(f.HasKey(A, QStringLiteral("Alarm00001MES015")));
    AlarmStoreData back;
    std::int32_t flag = 0;
    ReadAlarmSection(f, back, flag, {}, nullptr, ctx);
    // Eight lines with their breaks take 8 × 32 = 256 characters, so a text cut at 259 reaches
    // three characters into the ninth.
    EXPECT_EQ(back.table.entries[0].MES.size(), 259);
    EXPECT_TRUE(back.table.entries[0].MES.startsWith(lines[0] + QStringLiteral("\r\n") + lines[1]));
}

TEST_F(SectionFixture, EverythingComesBack) {
    AlarmStoreData data;
    data.table.Allocate(12);
    // A reference into the table, compared with the entry read back below; the entries vector must
    // not be resized while it is in use.
    AlarmEntry& e = data.table.entries[10];
    e.Group = 7;
    e.ON = 1 | 4 | 32;
    e.Type = AlarmTypeRandom;
    e.RandomCount = 3;
    e.RandomUnit = 2;
    e.Month = -2;
    e.Day = 0;
    e.Hour = 23;
    e.Minute = 5;
    e.Year = 40;
    // 64 and 1, Sunday and Saturday.
    e.Week = 65;
    e.RelTarget = 2;
    e.RelAmount = 3;
    e.RelUnit = 1;
    e.RelAfter = 1;
    e.Action = AlarmActionCdAudio;
    e.WindowState = 1;
    e.DoSpare = 2;
    e.VideoSize = 0;
    e.Repeat = 1;
    e.Volume = 300;
    e.LateCount = 9;
    e.LateUnit = 5;
    e.LateUnlimited = 0;
    e.Zone = 3;
    e.MesTimer = 12;
    e.File = QStringLiteral("/m/x.mid");
    e.Param = QStringLiteral("p q");
    // Lies after the fixture's clock. The comparison below needs this exact minute back, so the
    // reader must take the stored ring and not draw a new one for this random alarm.
    e.Next = Min(2025, 5, 6, 1, 0);
    e.Holiday = 2;
    e.Wake = 1;
    data.table.WakeLead = 0;
    e.Snooze = Min(2025, 5, 5, 23, 40);
    data.signal = {1, 4, 1, QStringLiteral("/s/a.wav"), QStringLiteral("/s/b.wav")};
    data.timer.TimerTime = 45;
    data.timer.TimerUnit = 2;
    data.timer.TimerFile = QStringLiteral("/t/end.wav");
    data.timer.TimerMBox = 1;
    data.timer.TimerDo = 3;
    data.timer.TimerRepeat = 1;
    data.timer.TimerWake = 1;
    // Starts at 0, so the 0x25 expected below has to come from the file.
    std::int32_t flag = 0;
    const AlarmStoreData back = RoundTrip(data, 0x25, flag);
    EXPECT_EQ(flag, 0x25);
    EXPECT_EQ(back.signal, data.signal);
    EXPECT_EQ(back.timer, data.timer);
    ASSERT_EQ(back.table.Count(), 12);
    EXPECT_EQ(back.table.entries[10], e);
    EXPECT_EQ(back.table.entries[10].RandomUnit, 2);
    EXPECT_EQ(back.table.WakeLead, 0);
    // Template alarms read back with the stores' stand-ins for the
    // template's volume and late period.
    AlarmEntry plain = data.table.Template;
    plain.Volume = 1000;
    EXPECT_EQ(back.table.entries[11], plain);
}

TEST_F(SectionFixture, PathsTravelAsFolderTokens) {
    QStringList paths;
    // One slot for each folder token, all empty but slot 6, the one written as %Music%.
    for (int k = 0; k < kFolderTokenCount; ++k) paths << QString();
    paths[6] = QStringLiteral("/home/u/Music");
    const auto here = MakeFixedKnownFolders(paths);
    // The same list is changed for the second set of folders. The first set has to keep the old
    // path, since it is used for writing after this line.
    paths[6] = QStringLiteral("/home/other/Musik");
    const auto there = MakeFixedKnownFolders(paths);

    AlarmStoreData data;
    data.table.Allocate(1);
    data.table.entries[0].File = QStringLiteral("/home/u/Music/wake.mp3");
    data.signal.SignalWAV = QStringLiteral("/home/u/Music/a.wav");
    data.timer.TimerFile = QStringLiteral("/home/u/Music/t.wav");
    ProfileFile f;
    WriteAlarmSection(f, data, 5, {}, here.get());
    // The token takes the place of the folder and its slash, so wake.mp3 follows it directly.
    EXPECT_EQ(f.GetString(A, QStringLiteral("Alarm00001WAV"), QString(), 261), QStringLiteral("%Music%wake.mp3"));
    AlarmStoreData back;
    std::int32_t flag = 0;
    ReadAlarmSection(f, back, flag, {}, there.get(), ctx);
    // The reader puts its own music folder in place of the token, for alarm, signal and timer
    // alike.
    EXPECT_EQ(back.table.entries[0].File, QStringLiteral("/home/other/Musik/wake.mp3"));
    EXPECT_EQ(back.signal.SignalWAV, QStringLiteral("/home/other/Musik/a.wav"));
    EXPECT_EQ(back.timer.TimerFile, QStringLiteral("/home/other/Musik/t.wav"));
}

TEST_F(SectionFixture, OlderFilesAndMissingKeys) {
    // A file older than version 9000 names its keys without zero padding;
    // what it lacks keeps the values held or the template's.
    const QByteArray text =
        "[ALARM]\r\nAlarmVersion=8000\r\nAlarmNumber=2\r\nAlarm2ON=1\r\nAlarm2Type=1\r\nAlarm2Week=32\r\n"
        "Alarm2Time=1/1,7:30,0,\r\nAlarm2MESNum=1\r\nAlarm2MES=hi\r\nSignalON=2\r\nSignalON30=3\r\n"
        "TimerTime=1234\r\nTimerUnit=7\r\nTimerAviDisp=3\r\n";
    const ProfileFile f = ProfileFile::FromBytes(text);
    AlarmStoreData data;
    // The text has no keys for these two paths or for the flag, so all three must be unchanged
    // after reading.
    data.signal.SignalWAV = QStringLiteral("/kept.wav");
    data.timer.TimerFile = QStringLiteral("/kept.mp3");
    std::int32_t flag = 0x45;
    ReadAlarmSection(f, data, flag, {}, nullptr, ctx);
    ASSERT_EQ(data.table.Count(), 2);
    const AlarmEntry& e = data.table.entries[1];
    EXPECT_EQ(e.Type, AlarmTypeWeekday);
    EXPECT_EQ(e.MES, QStringLiteral("hi"));
    // Week 32 is Monday and the clock stands at Monday 06:00, so 7:30 on the same day is next.
    EXPECT_EQ(e.Next, Min(2025, 5, 5, 7, 30));  // computed, as the file has none
    EXPECT_EQ(e.Wake, 0);                       // a file from before the wake
    EXPECT_EQ(data.table.WakeLead, kDefaultWakeLead);
    // Alarm 1 has no keys in the text, and it comes out switched off.
    EXPECT_EQ(data.table.entries[0].ON, 0);
    // Values above 1 come back as 1: the text has 2 for SignalON and 3 for SignalON30.
    EXPECT_EQ(data.signal.SignalON, 1);
    EXPECT_EQ(data.signal.SignalN, 1);
    EXPECT_EQ(data.signal.SignalON30, 1);
    EXPECT_EQ(data.signal.SignalWAV, QStringLiteral("/kept.wav"));
    // 1234 comes back as its last three digits, and unit 7 as 3. TimerVideoSize is filled from the
    // key TimerAviDisp.
    EXPECT_EQ(data.timer.TimerTime, 234);
    EXPECT_EQ(data.timer.TimerUnit, 3);
    EXPECT_EQ(data.timer.TimerVideoSize, 3);
    EXPECT_EQ(data.timer.TimerRepeat, 0);
    EXPECT_EQ(data.timer.TimerFile, QStringLiteral("/kept.mp3"));
    EXPECT_EQ(flag, 0x45);
}

TEST_F(SectionFixture, PartsAndProgress) {
    AlarmStoreData data;
    data.table.Allocate(4);
    int steps = 0;
    ProfileFile f;
    WriteAlarmSection(f, data, 5, {}, nullptr, [&](int n) { steps += n; });
    // The alarms part accounts for 2 steps and 19 more for each alarm; the other 16 remain when it
    // is left out, as the read below shows. Four alarms give 94 in all.
    EXPECT_EQ(steps, 3 + 5 + 8 + 2 + 4 * 19);

    ProfileFile onlyTimer;
    // The three switches stand for signal, alarms and timer, in that order; empty braces mean all
    // of them.
    WriteAlarmSection(onlyTimer, data, 5, {false, false, true}, nullptr);
    EXPECT_TRUE(onlyTimer.HasKey(A, QStringLiteral("TimerFlag")));
    EXPECT_FALSE(onlyTimer.HasKey(A, QStringLiteral("SignalON")));
    EXPECT_FALSE(onlyTimer.HasKey(A, QStringLiteral("AlarmNumber")));
    // The version is written even when the timer is the only part chosen.
    EXPECT_EQ(onlyTimer.GetInt(A, QStringLiteral("AppVersion"), 0), 9000);

    // Reading without the alarms part leaves the table alone.
    AlarmStoreData held;
    // Seven differs from the four alarms in the file, so a table that was read by mistake would
    // show.
    held.table.Allocate(7);
    std::int32_t flag = 0;
    steps = 0;
    ReadAlarmSection(f, held, flag, {true, false, true}, nullptr, ctx, [&](int n) { steps += n; });
    EXPECT_EQ(held.table.Count(), 7);
    EXPECT_EQ(steps, 3 + 5 + 8);
}

// A table large enough to be read in several runs at once comes back
// whole, each alarm in its place, with every step of the progress told.
TEST_F(SectionFixture, ALargeTableComesBackAlarmByAlarm) {
    // 7501 is odd, so it can't be divided into two or four equal runs.
    for (const int count : {5000, 7501}) {
        AlarmStoreData data;
        data.table.Allocate(count);
        for (int i = 0; i < count; ++i) {
            AlarmEntry& e = data.table.entries[static_cast<std::size_t>(i)];
            // Hour and group repeat after 24 and 10 alarms; the index in the message is what tells
            // each alarm from all the others.
            e.MES = QStringLiteral("目覚まし %1").arg(i);
            e.Hour = static_cast<std::int16_t>(i % 24);
            e.Group = static_cast<std::int16_t>(i % 10);
        }
        ProfileFile f;
        WriteAlarmSection(f, data, 5, {}, nullptr);
        AlarmStoreData back;
        std::int32_t flag = 0;
        int steps = 0;
        // steps is a plain int changed through a reference, so this callback must not run on
        // several threads at once, even when the table is read in several runs.
        ReadAlarmSection(f, back, flag, {}, nullptr, ctx, [&](int n) { steps += n; });
        ASSERT_EQ(back.table.Count(), count);
        EXPECT_EQ(steps, 3 + 5 + 8 + 2 + count * 19) << count;
        for (int i = 0; i < count; ++i) {
            const AlarmEntry& e = back.table.entries[static_cast<std::size_t>(i)];
            // ASSERT stops at the first mismatch, where EXPECT could print thousands.
            ASSERT_EQ(e.MES, QStringLiteral("目覚まし %1").arg(i)) << count << " " << i;
            ASSERT_EQ(e.Hour, i % 24) << i;
            ASSERT_EQ(e.Group, i % 10) << i;
        }
    }
}

TEST_F(SectionFixture, ALargeCountHoldsOnlyTheAlarmsTheFileHas) {
    // A count that is too large is cut to the highest alarm number among the keys, but not below
    // kDefaultAlarmNumber: 32767 with a key for alarm 120 gives 120. A smaller count wins over a
    // higher key, as 150 does over 200. With version 100 the numbers have no zero padding, so
    // Alarm130 counts there, while Alarm0180 in a file without that version doesn't.
    const struct {
        const char* file;
        int count;
    } cases[] = {
        {"[ALARM]\r\nAlarmNumber=32767\r\nAlarm00001ON=1\r\n", kDefaultAlarmNumber},
        {"[ALARM]\r\nAlarmNumber=32767\r\nAlarm00001ON=1\r\nAlarm00120Hour=7\r\n", 120},
        {"[ALARM]\r\nAlarmNumber=150\r\nAlarm00200Hour=7\r\n", 150},
        {"[ALARM]\r\nAlarmVersion=100\r\nAlarmNumber=300\r\nAlarm130Hour=7\r\n", 130},
        // The prefix in any case; a key without it, or with too few digits, counts for nothing.
        {"[ALARM]\r\nAlarmNumber=32767\r\naLaRm00140Hour=7\r\nXlarm00190Hour=7\r\nAlarm0180Hour=7\r\n", 140},
        {"[ALARM]\r\nAlarmNumber=32767\r\nAlarm00130Hour=7\r\nAlarm00130Hour=8\r\n", 130},
    };
    for (const auto& c : cases) {
        AlarmStoreData data;
        std::int32_t flag = 0;
        ReadAlarmSection(ProfileFile::FromBytes(c.file), data, flag, {}, nullptr, ctx);
        EXPECT_EQ(data.table.Count(), c.count) << c.file;
    }
}

TEST_F(SectionFixture, DamagedCountGivesTheDefaultTable) {
    // Zero, a negative number, one above the signed 16-bit limit of 32767, and text that is no
    // number.
    for (const char* count : {"0", "-3", "40000", "junk"}) {
        const ProfileFile f = ProfileFile::FromBytes(QByteArray("[ALARM]\r\nAlarmNumber=") + count + "\r\n");
        AlarmStoreData data;
        std::int32_t flag = 0;
        ReadAlarmSection(f, data, flag, {}, nullptr, ctx);
        EXPECT_EQ(data.table.Count(), kDefaultAlarmNumber) << count;
    }
}

}  // namespace
