/*
 * Checks the clipboard form of an alarm: a header with a version, lines of numbers ended by
 * commas, then the texts. CopyAlarmText writes it, and PasteAlarmText reads it back with a
 * template for what the text lacks and a count that limits the zone. Many tests copy the alarm
 * from Sample, change a single line and paste the result, so the rest of the text is known to be
 * good. The last test sends a pasted alarm through the store to show that both readers apply the
 * same ranges.
 */
#include "alarm/alarm_clipboard_text.h"
#include "alarm/alarm_record_text.h"
#include "alarm/alarm_store.h"
#include "platform/memory_registry.h"
#include "platform/civil_time.h"
#include "alarm_test_util.h"

#include <gtest/gtest.h>

namespace {

// The fields get distinctive values, among them a negative month and hour, so that one that is
// lost or mixed up shows in the comparison.
AlarmEntry Sample() {
    AlarmEntry e;
    e.Group = 3;
    e.ON = 1 | 8;
    e.Type = AlarmTypeDate;
    e.Action = AlarmActionLogOff;
    e.WeekdayRule = 1;
    e.OpenWithApp = 1;
    e.Repeat = 1;
    e.MovieSpare = 2;
    e.Volume = 555;
    e.VideoSize = 1;
    e.LateCount = 8;
    e.LateUnlimited = 1;
    e.LateUnit = 2;
    e.Year = 35;
    e.Month = -5;
    e.Day = 0;
    e.Hour = -1;
    e.Minute = 15;
    e.Week = 21;
    e.RelTarget = 4;
    e.RelAmount = 2;
    e.RelUnit = 4;
    e.RelAfter = 1;
    e.RandomCount = 5;
    e.RandomUnit = 1;
    e.WindowState = 2;
    e.DoSpare = 1;
    e.Zone = 2;
    // The blank at the end belongs to the message. The format closes a text with a blank and a
    // line break of its own, and only that pair may be taken off when reading.
    e.MES = QStringLiteral("一行目\r\n二行目 ");
    e.File = QStringLiteral("/home/u/a b.wav");
    // The comma shows that text lines, unlike number lines, are not split at commas.
    e.Param = QStringLiteral("x, y");
    e.MesTimer = 44;
    e.Next = 29000000;
    e.Holiday = 3;
    return e;
}

TEST(AlarmClipboardText, CopyThenPasteKeepsEverythingButTheVolume) {
    const AlarmEntry e = Sample();
    const QString text = CopyAlarmText(e);
    // The line opens with ON (1 | 8 = 9) and the type, then year 35, month -5 / day 0 and hour -1
    // : minute 15; the weekday bits, 21, end it.
    EXPECT_TRUE(text.startsWith(QStringLiteral("DornwerkAlarm,009\n9,0,35,-5/0,-1:15,1,21,\n")));
    EXPECT_TRUE(IsAlarmClipboardText(text));
    AlarmEntry back;
    ASSERT_TRUE(PasteAlarmText(text, AlarmEntry{}, 8, back));
    AlarmEntry expected = e;
    // The volume is not taken over by pasting, so the result has the template's value instead of
    // 555.
    expected.Volume = AlarmEntry{}.Volume;
    EXPECT_EQ(back, expected);
    EXPECT_EQ(back.MES, e.MES);
    EXPECT_EQ(back.File, e.File);
}

TEST(AlarmClipboardText, RefusedTextsLeaveTheAlarmAlone) {
    const QString good = CopyAlarmText(Sample());
    const QString refused[] = {
        QStringLiteral("DornwerkAlarm,010\n1,0,0,1/1,0:0,0,127,\n"),
        QStringLiteral("Hello"),
        QStringLiteral("DornwerkAlarm"),
        good.left(good.indexOf(QStringLiteral("44,"))),          // cut in the middle
        QString(good).replace(u'/', u'-'),                       // a separator missing
    };
    for (const QString& t : refused) {
        AlarmEntry dest = Sample();
        // Makes the target differ from the text. The cut text is good up to the middle, so a paste
        // that stored fields while still reading would be caught here.
        dest.MES = QStringLiteral("unchanged");
        const AlarmEntry before = dest;
        EXPECT_FALSE(PasteAlarmText(t, AlarmEntry{}, 8, dest)) << t.toStdString();
        EXPECT_EQ(dest, before);
    }
}

TEST(AlarmClipboardText, OlderVersions) {
    AlarmEntry templ;
    templ.Zone = 0;
    templ.Group = 0;
    // Version 5 brings its own value, 20, while version 1 has none and has to take this one.
    templ.MesTimer = 30;
    // Version 5: no zone line; the message is the rest.
    const QString v5 = QStringLiteral(
        "DornwerkAlarm,005\n1,2,0,1/1,7:30,0,127,\n1,1,3,0,\n2,4,9,5,0,\n0,\n20,\n2,0,1,0,\n0,0,1,\n"
        "/f.wav \n-p \nline1\r\nline2 \n");
    AlarmEntry e;
    ASSERT_TRUE(PasteAlarmText(v5, templ, 8, e));
    EXPECT_EQ(e.Type, AlarmTypeDaily);
    EXPECT_EQ(e.Hour, 7);
    // From the fourth line, "2,4,9,5,0,": the random count and unit come first, then the late
    // count 9 and its unit 5.
    EXPECT_EQ(e.LateCount, 9);
    EXPECT_EQ(e.LateUnit, 5);
    EXPECT_EQ(e.MesTimer, 20);
    EXPECT_EQ(e.WindowState, 1);
    EXPECT_EQ(e.Zone, 0);
    EXPECT_EQ(e.Group, 0);
    EXPECT_EQ(e.File, QStringLiteral("/f.wav"));
    EXPECT_EQ(e.Param, QStringLiteral("-p"));
    // The line break inside the message stays; only the closing blank and line break are removed.
    EXPECT_EQ(e.MES, QStringLiteral("line1\r\nline2"));

    // Version 1: no random line, no MesTimer line, the message before the file.
    const QString v1 = QStringLiteral(
        "DornwerkAlarm,001\n1,2,0,1/1,6:05,0,127,\n1,1,3,0,\n0,\n2,0,0,\n0,0,\nwake up \n/g.wav \n \n");
    // Pastes over the alarm just read from version 5, so a value that was merely left standing
    // would show up as 20 in MesTimer instead of the template's 30.
    ASSERT_TRUE(PasteAlarmText(v1, templ, 8, e));
    EXPECT_EQ(e.Minute, 5);
    EXPECT_EQ(e.MesTimer, 30);
    EXPECT_EQ(e.RandomCount, templ.RandomCount);
    EXPECT_EQ(e.MES, QStringLiteral("wake up"));
    EXPECT_EQ(e.File, QStringLiteral("/g.wav"));
    // The parameter line holds only its closing blank, which reads as an empty text.
    EXPECT_EQ(e.Param, QString());
}

// The holiday rule ends the zone line when it is set; a text without it (every
// text of older clocks) reads 0, and one outside 0..4 reads 0 too.
TEST(AlarmClipboardText, HolidayRuleIsAnOptionalEndOfTheZoneLine) {
    AlarmEntry src = Sample();
    for (const auto& [zoneLine, rule] : {std::pair{"2,3,\n", 0}, {"2,3,4,\n", 4}, {"2,3,7,\n", 0}}) {
        QString text = CopyAlarmText(src);
        // Sample's zone line is zone 2, group 3, rule 3. Should the copy change its form, nothing
        // is replaced and the next assertion stops the test.
        text.replace(QStringLiteral("\n2,3,3,\n"), QStringLiteral("\n") + QString::fromUtf8(zoneLine));
        ASSERT_TRUE(text.contains(QString::fromUtf8(zoneLine))) << zoneLine;
        AlarmEntry templ;
        // Not 0, to show that a missing rule reads as 0 and is not taken from the template.
        templ.Holiday = 2;
        AlarmEntry e;
        ASSERT_TRUE(PasteAlarmText(text, templ, 8, e)) << zoneLine;
        EXPECT_EQ(e.Holiday, rule) << zoneLine;
        EXPECT_EQ(e.Group, 3) << zoneLine;
    }
    src.Holiday = 0;
    // A rule of 0 is left out when copying, which gives the same line as a text that has no rule.
    EXPECT_TRUE(CopyAlarmText(src).contains(QStringLiteral("\n2,3,\n")));
}

TEST(AlarmClipboardText, ZoneAndGroupOutOfRangeAndLongTexts) {
    AlarmEntry src = Sample();
    src.Zone = 5;
    src.Group = 11;
    src.File = QString(300, u'f');
    AlarmEntry e;
    // Only 4 zones are allowed here, so zone 5 falls back to 0, and the 300 characters of the file
    // name are cut to 261.
    ASSERT_TRUE(PasteAlarmText(CopyAlarmText(src), AlarmEntry{}, 4, e));
    EXPECT_EQ(e.Zone, 0);
    EXPECT_EQ(e.File.size(), 261);
    // A group outside 0-9 becomes the first group.
    for (const auto& [pasted, kept] : {std::pair{11, 0}, {10, 0}, {15, 0}, {99, 0}, {9, 9}, {0, 0}, {-3, 0}}) {
        src.Group = static_cast<std::int16_t>(pasted);
        ASSERT_TRUE(PasteAlarmText(CopyAlarmText(src), AlarmEntry{}, 4, e));
        EXPECT_EQ(e.Group, kept) << pasted;
    }
    EXPECT_LE(CopyAlarmText(src).size(), kAlarmClipboardLength);
}

TEST(AlarmClipboardText, NumbersBeyondSixtyFourBitsStopAtItsEnds) {
    // The next time is the fifth line; the numbers are read whole, then cut to
    // the field, and a time before 1601 becomes 1601 as the store's reading has it.
    constexpr int k1601 = static_cast<int>(-civil::EpochOffset / 60);
    // The order of the steps shows in the results. Twenty nines stop at the largest 64-bit number,
    // whose low 32 bits read as -1; the smallest one has low bits of 0; 4294967297 is 2^32 + 1 and
    // leaves 1. The 1601 limit comes after the cut, so the smallest number ends as 0 and not as
    // 1601.
    for (const auto& [text, next] : {std::pair{"-9223372036854775808", 0}, {"-99999999999999999999", 0},
                                     {"99999999999999999999", -1}, {"4294967297", 1}, {"-922337208", k1601},
                                     {"-2147483648", k1601}, {"2147483647", 2147483647}}) {
        QString t = CopyAlarmText(Sample());
        QStringList lines = t.split(u'\n');
        lines[4] = QString::fromLatin1(text) + u',';
        AlarmEntry e;
        ASSERT_TRUE(PasteAlarmText(lines.join(u'\n'), AlarmEntry{}, 4, e)) << text;
        EXPECT_EQ(e.Next, next) << text;
    }
}

// A pasted alarm is the alarm that the store gives back after it was kept:
// the paste applies the store's own ranges and corrections.
TEST(AlarmClipboardText, APastedAlarmIsTheAlarmTheStoreGivesBack) {
    // Replaces one line of a good copy, counted from 0 at the header.
    const auto line = [](int n, const QString& text) {
        QStringList lines = CopyAlarmText(Sample()).split(u'\n');
        lines[n] = text;
        return lines.join(u'\n');
    };
    // The large values keep a plausible number in their low 16 bits: 65539 is 65536 + 3, 131074 is
    // 131072 + 2 and 65541 is 65536 + 5. Paste and store must treat them alike.
    const struct {
        const char* what;
        QString text;
    } cases[] = {
        {"a next time before 1601", line(4, "-922337208,")},
        {"no relation target or amount, no random count", line(2, "0,0,3,0,")},
        {"no random count", line(3, "0,3,3,3,0,")},
        {"a video size beyond 16 bits", line(6, "377613371,0,0,0,")},
        {"an action and window state beyond 16 bits", line(7, "65539,0,131074,")},
        {"a late unit beyond 16 bits", line(3, "1,3,3,65541,0,")},
        {"a NUL in the message", CopyAlarmText(Sample()).replace(QStringLiteral("二行目"), QStringLiteral("二行") + QChar(0) + "x")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AlarmEntry pasted;
        ASSERT_TRUE(PasteAlarmText(c.text, AlarmEntry{}, 4, pasted));
        MemoryRegistry store;
        // The key is created before the entry is written into it.
        ASSERT_TRUE(store.CreateKey(AlarmSubKey(1)));
        ASSERT_TRUE(WriteAlarmEntry(store, AlarmSubKey(1), pasted));
        const AlarmEntry loaded = ReadAlarmEntry(store, AlarmSubKey(1), 0, StoredAlarmBase(AlarmEntry{}));
        // The two alarms are compared by their copied texts, which leave out the volume, the one
        // value that pasting does not take over.
        EXPECT_EQ(CopyAlarmText(loaded).toStdString(), CopyAlarmText(pasted).toStdString());
    }
}

}  // namespace
