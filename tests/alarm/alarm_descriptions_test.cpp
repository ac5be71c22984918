/*
 * Checks the texts and icon names shown for an alarm: its schedule, its next ring, the sentence
 * and list cell built from that ring, and what it does when it rings. Most tests set a few fields
 * of an AlarmEntry, call one text function and compare the whole Japanese string, so a changed
 * space or word fails here. Ring sentences take the current time from a ScheduleContext, not from
 * the computer's clock. The file tests write real files into a TempProfile folder, since the
 * wording depends on whether a path exists.
 */
#include "alarm/alarm_descriptions.h"
#include "alarm/file_existence.h"
#include "alarm_test_util.h"
#include "support/temp_profile.h"

#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// Starts from a daily alarm and turns it into a dated one. The cases below show the stored values:
// a year counts from 1990, so 35 is 2025; month 0 is every month and day 0 the month's end; month
// -8 reads as January and July; hour -1 is every hour.
AlarmEntry Dated(int year, int month, int day, int hour, int minute) {
    AlarmEntry e = Daily(hour, minute);
    e.Type = AlarmTypeDate;
    e.Year = static_cast<std::int16_t>(year);
    e.Month = static_cast<std::int16_t>(month);
    e.Day = static_cast<std::int16_t>(day);
    return e;
}

TEST(ScheduleSummary, Examples) {
    AlarmEntry weekdays = Daily(7, 30);
    weekdays.Type = AlarmTypeWeekday;
    // One bit for each weekday: Monday is 32, Wednesday 8 and Friday 2, which gives 月水金.
    weekdays.Week = 32 | 8 | 2;
    AlarmEntry rel;
    rel.Type = AlarmTypeRelative;
    rel.RelAmount = 1;
    rel.RelUnit = 3;
    AlarmEntry rnd;
    rnd.Type = AlarmTypeRandom;
    rnd.RandomCount = 3;
    rnd.RandomUnit = 3;
    AlarmEntry odd;
    // 9 is none of the alarm types used here, and such an entry must give an empty text.
    odd.Type = 9;
    const struct {
        AlarmEntry e;
        bool use24h;
        const char* expected;
    } cases[] = {
        {Dated(0, 0, 15, 7, 30), false, "毎月15 AM7:30"},
        {Dated(35, 5, 5, 13, 5), false, "2025/5/5 PM1:05"},
        {Dated(0, -8, 0, -1, 0), false, "1,7月月末 毎時00分"},
        {Dated(0, 0, 0, -1, 15), false, "毎月月末 毎時15分"},
        {weekdays, false, "月水金 AM7:30"},
        {Daily(22, 0), false, "PM10:00"},
        {Daily(0, 5), false, "AM12:05"},
        {Daily(0, 5), true, "0:05"},
        {Daily(12, 0), false, "PM12:00"},
        {Daily(-1, 0), true, "毎時00分"},
        {rel, false, "[相対] 1日前"},
        {rnd, false, "[ランダム] 3日"},
        {odd, false, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(ScheduleSummary(c.e, c.use24h), QString::fromUtf8(c.expected)) << c.expected;
}

TEST(RingTimeText, RemainingAndDateForms) {
    const civil::SystemTime d = civil::FromSeconds(Sec(2025, 5, 5, 7, 30));
    const std::int64_t now = Sec(2025, 5, 4, 0, 0);
    // Hours are split off only above 60 minutes: 1500 are 25 hours, so 1 day and 1 hour, and 61
    // are 1 hour 01, yet exactly 60 stays 60分後.
    const struct {
        std::int64_t aheadMinutes;
        const char* expected;
    } remaining[] = {{1500, "1日と 1時間00分後"}, {61, "1時間01分後"}, {60, "60分後"}, {1, "1分後"}};
    for (const auto& c : remaining) {
        // The ring lies `aheadMinutes` after now, less the current minute's part.
        const RingTimeResult r = RingTimeText(now + (c.aheadMinutes - 1) * 60, now, 1, false, 0, d);
        EXPECT_EQ(r.text, QString::fromUtf8(c.expected));
        EXPECT_EQ(r.minutes, c.aheadMinutes);
    }
    // In mode 0 the text comes from d alone, so both times can be 0. The fifth argument picks the
    // form: 0 the date with slashes, 1 the one with 年月日, 2 nothing.
    EXPECT_EQ(RingTimeText(0, 0, 0, false, 0, d).text, QStringLiteral("2025/5/5(月) 午前7:30"));
    EXPECT_EQ(RingTimeText(0, 0, 0, true, 1, d).text, QStringLiteral("2025年5月5日(月) 7時30分"));
    EXPECT_EQ(RingTimeText(0, 0, 0, false, 2, d).text, QString());
    // The 12-hour form writes the hour after midnight as 12, so 0:05 becomes 午前12時05分.
    const civil::SystemTime midnight = civil::FromSeconds(Sec(2025, 5, 6, 0, 5));
    EXPECT_EQ(RingTimeText(0, 0, 0, false, 1, midnight).text, QStringLiteral("2025年5月6日(火) 午前12時05分"));
}

TEST(RingSentence, ModesAndTheAlarmThatDoesNotRing) {
    AlarmEntry late = Daily(7, 30);
    // ON 3 adds 以降 (or later) to the sentence in mode 0; the list cell further down leaves it out.
    late.ON = 3;
    AlarmEntry noWeekdays = Daily(7, 0);
    noWeekdays.Type = AlarmTypeWeekday;
    // With no weekday bit set no day can match, so this alarm has no next ring.
    noWeekdays.Week = 0;
    const AlarmTable t = TableOf({late, Daily(6, 0), noWeekdays});
    ScheduleContext ctx;
    ctx.ClockSeconds = Sec(2025, 5, 5, 5, 0);

    RingSentenceResult r = RingSentence(t, 0, 0, ctx, false);
    EXPECT_EQ(r.text, QStringLiteral("2025年5月5日(月) 午前7時30分以降 です。"));
    EXPECT_FALSE(r.bold);
    r = RingSentence(t, 1, 1, ctx, false);
    // The minute that has begun counts: 5:00:00 to 6:00 is 61 minutes.
    EXPECT_EQ(r.text, QStringLiteral("これが鳴るのは、1時間01分後 です。"));
    EXPECT_TRUE(r.bold);
    // Modes 2 and 3 give the present time from ctx, 5:00, and not the alarm's 7:30; they differ
    // only in wording.
    EXPECT_EQ(RingSentence(t, 0, 2, ctx, false).text, QStringLiteral("現在の時間は、2025年5月5日(月) 午前5時00分 です。"));
    EXPECT_EQ(RingSentence(t, 0, 3, ctx, false).text, QStringLiteral("現在、2025年5月5日(月) 午前5時00分です。"));
    EXPECT_EQ(RingSentence(t, 2, 0, ctx, false).text, QStringLiteral("このアラームは、鳴りません。"));
    EXPECT_EQ(RingCell(t, 2, 0, ctx, false), QStringLiteral("(鳴りません)"));
    EXPECT_EQ(RingCell(t, 0, 0, ctx, true), QStringLiteral("2025/5/5(月) 7:30"));
    // From 5:00 to 7:30 are 150 minutes, and the minute that has begun makes 151, or 2 hours 31.
    EXPECT_EQ(RingCell(t, 0, 1, ctx, true), QStringLiteral("2時間31分後"));
}

TEST(ActionText, FilesAndPowerActions) {
    TempProfile dir;
    const QString wav = dir.Write(QStringLiteral("morning.wav"), "RIFF");
    const QString exe = dir.Write(QStringLiteral("tool.exe"), "MZ");
    const QString txt = dir.Write(QStringLiteral("note.txt"), "x");
    const auto file = [](const QString& path, int openWithApp = 0) {
        AlarmEntry e;
        e.File = path;
        e.OpenWithApp = static_cast<std::int16_t>(openWithApp);
        return e;
    };
    // Builds the expected name: at most 30 characters, then three dots if something was cut. The
    // temporary folder's path has no fixed length, so the expected text can't be a literal.
    const auto quoted = [](const QString& p) {
        return u'"' + p.left(30) + (p.size() > 30 ? QStringLiteral("...") : QString()) + u'"';
    };
    // For a path that exists the verb follows its kind: a sound is played, a program started, a
    // text or folder opened. OpenWithApp turns playing into opening.
    EXPECT_EQ(ActionText(file(wav)), quoted(wav) + QStringLiteral(" を再生"));
    EXPECT_EQ(ActionText(file(wav, 1)), quoted(wav) + QStringLiteral(" を開く"));
    EXPECT_EQ(ActionText(file(exe)), quoted(exe) + QStringLiteral(" を起動"));
    EXPECT_EQ(ActionText(file(txt)), quoted(txt) + QStringLiteral(" を開く"));
    EXPECT_EQ(ActionText(file(dir.Path())), quoted(dir.Path()) + QStringLiteral(" を開く"));
    // 37 characters long, so the cut falls after /klm. Nothing exists at this path, so no verb
    // follows the name.
    const QString forty = QStringLiteral("/no/such/folder/abcdefghij/klmnop.wav");
    ASSERT_GT(forty.size(), 30);
    EXPECT_EQ(ActionText(file(forty)), u'"' + forty.left(30) + QStringLiteral("...\""));
    EXPECT_EQ(ActionText(file(QStringLiteral("https://example.org/a"))), QStringLiteral("\"https://example.org/a\""));
    EXPECT_EQ(ActionText(AlarmEntry{}), QString());

    AlarmEntry power;
    power.Action = AlarmActionShutDown;
    EXPECT_EQ(ActionText(power), QStringLiteral("コンピューターを終了"));
    // This ON value stays set to the end of the test: it puts 確認せずに before the standby text, but
    // the CD audio text carries no such prefix.
    power.ON = AlarmOnNoMessage;
    power.Action = AlarmActionStandBy;
    EXPECT_EQ(ActionText(power), QStringLiteral("確認せずに、スタンバイ"));
    power.Action = AlarmActionCdAudio;
    EXPECT_EQ(ActionText(power), QStringLiteral("ＣＤオーディオ"));
}

TEST(ActionText, ManyAlarmsShareTheirLooksAtTheDisk) {
    TempProfile dir;
    const QString wav = dir.Write(QStringLiteral("morning.wav"), "RIFF");
    dir.Write(QStringLiteral("sub/evening.wav"), "RIFF");
    const QString p = dir.Path();
    // Paths in one folder after another, in folders that are missing, and
    // through folders that are not there or are no folders.
    const QStringList paths = {wav, p + "/missing.wav", p + "/no/such.wav", p + "/no/other.wav",
                               p + "/sub/evening.wav", wav, p + "/sub/../morning.wav", p + "/no/../morning.wav",
                               wav + "/inside.wav", p + "/sub/evening.wav"};
    // One object serves the whole loop, so what it learnt from an earlier path can affect a later
    // one. Files named twice and two names in the same missing folder would show a wrongly reused
    // answer.
    FileExistence files;
    for (const QString& path : paths) {
        AlarmEntry e;
        e.File = path;
        const QString quoted = ActionText(e, files);
        // A verb follows the name exactly when the toolkit finds the file
        // (named as an absolute path: "no/.." is taken away first).
        EXPECT_EQ(quoted.endsWith(QStringLiteral(" を再生")), QFileInfo::exists(QFileInfo(path).absoluteFilePath()))
            << path.toStdString();
        EXPECT_EQ(quoted, ActionText(e)) << path.toStdString();
    }
}

TEST(FirstLine, Lines) {
    EXPECT_EQ(FirstLine(QStringLiteral("one\r\ntwo"), 26), QStringLiteral("one"));
    EXPECT_EQ(FirstLine(QStringLiteral("one\ntwo"), 26), QStringLiteral("one"));
    EXPECT_EQ(FirstLine(QStringLiteral("whole"), 26), QStringLiteral("whole"));
    EXPECT_EQ(FirstLine(QString(), 26), QString());
    // The limit applies even when the text has no line break.
    EXPECT_EQ(FirstLine(QStringLiteral("abcdef"), 3), QStringLiteral("abc"));
}

TEST(ActionIcon, OneIconPerAction) {
    EXPECT_EQ(ActionIcon(QString(), AlarmActionStandBy), QStringLiteral("system-suspend"));
    EXPECT_EQ(ActionIcon(QString(), AlarmActionShutDown), QStringLiteral("system-shutdown"));
    EXPECT_EQ(ActionIcon(QString(), AlarmActionRestart), QStringLiteral("system-reboot"));
    EXPECT_EQ(ActionIcon(QString(), AlarmActionLogOff), QStringLiteral("system-log-out"));
    EXPECT_EQ(ActionIcon(QString(), AlarmActionCdAudio), QStringLiteral("media-optical-audio"));
    EXPECT_EQ(ActionIcon(QString(), AlarmActionFile), QString());
    // Only the start is compared, so a specific and a general audio icon name both pass.
    EXPECT_TRUE(ActionIcon(QStringLiteral("/x/song.mp3"), AlarmActionFile).startsWith(QStringLiteral("audio-")));
}

}  // namespace
