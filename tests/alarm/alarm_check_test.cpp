/*
 * Drives CheckAlarms at chosen clock times and compares the calls it makes on a recording
 * AlarmActions, in order, with the expected ones. A test stores an alarm's next ring through
 * Daily, sets the clock through Check, then reads the log, the moved Next and the pending message
 * record. Table, context and log last from one Check to the next within a test, so a second check
 * sees what the first moved on, and the log is cleared in between. Other tests run RunPowerAction,
 * PlayOrOpen and OnPlayerMode against a fake session, player and shell.
 */
#include "alarm/alarm_check.h"
#include "alarm/alarm_player.h"
#include "alarm/power_action.h"
#include "calendar/holiday_days.h"
#include "player_fakes.h"
#include "alarm/message_text.h"
#include "support/temp_profile.h"

#include <QFile>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Records what the check asks for, in order.
class RecordingActions : public AlarmActions {
public:
    // Tests mostly compare the whole vector, so an extra call or a changed order fails just as a
    // missing call does.
    std::vector<std::string> log;
    // With 6 the power action runs after the question; with 7 it is skipped and only the next time
    // is written.
    int answer = 6;
    std::vector<PendingMessage> questions;
    // Runs inside AskQuestion, while CheckAlarms is still waiting for the answer, so it can change
    // the table under the running check.
    std::function<void()> duringQuestion;  // what the question's own event loop does

    void WakeScreenSaver() override { log.push_back("wake"); }
    void PlayAlarm(int i, const AlarmEntry&, bool cd) override {
        log.push_back((cd ? "cd " : "play ") + std::to_string(i));
    }
    int AskQuestion(const PendingMessage& m) override {
        // The question is copied before the callback runs, so the record survives whatever the
        // callback does to the table.
        questions.push_back(m);
        log.push_back("ask " + std::to_string(m.kind));
        if (duringQuestion) duringQuestion();
        return answer;
    }
    void PostMessage(int i) override { log.push_back("message " + std::to_string(i)); }
    void RunPowerAction(int a) override { log.push_back("power " + std::to_string(a)); }
    void WriteNextTime(int i) override { log.push_back("next " + std::to_string(i)); }
    void WriteSnoozeTime(int i) override { log.push_back("snooze " + std::to_string(i)); }
    QString ZoneName(int) const override { return QStringLiteral("ロンドン"); }
    QString LogonName() const override { return QStringLiteral("taro"); }

    // Matches a whole log entry, so "play 0" does not find a ring logged as "cd 0".
    bool Has(const std::string& s) const { return std::find(log.begin(), log.end(), s) != log.end(); }
};

// Gives minutes, the unit of Next and Snooze, while the clock runs in seconds. That is why the
// checks below multiply by 60.
std::int64_t Min(int y, int mo, int d, int h, int mi) { return civil::ToSeconds(y, mo, d, h, mi, 0) / 60; }

struct CheckFixture : ::testing::Test {
    AlarmTable table;
    ScheduleContext ctx;
    RecordingActions actions;
    std::int16_t alarmNo = 0;

    void SetUp() override { table.Allocate(3); }
    // A daily alarm at h:m, on, with its next ring stored as `next`.
    AlarmEntry& Daily(int i, int h, int m, std::int64_t next, std::int16_t on = AlarmOnEnabled) {
        // The reference points into the table, so tests that allocate the table again call Daily
        // afterwards to get a new one.
        AlarmEntry& e = table.entries[i];
        e.ON = on;
        e.Type = AlarmTypeDaily;
        e.Hour = static_cast<std::int16_t>(h);
        e.Minute = static_cast<std::int16_t>(m);
        // Next is stored as given and not computed from the hour and minute, so a test can make an
        // alarm due at a time that its own fields would not produce.
        e.Next = next;
        return e;
    }
    // The result tells that a due alarm was dealt with, not that it rang: the late tests below get
    // true also for a ring that is dropped as too late.
    bool Check(std::int64_t seconds) {
        ctx.ClockSeconds = seconds;
        return CheckAlarms(table, ctx, {}, alarmNo, actions);
    }
};

}  // namespace

TEST_F(CheckFixture, RingsOnceInItsMinuteAndMovesToTheNextDay) {
    Daily(1, 7, 0, Min(2026, 1, 5, 7, 0)).MES = "起きて";
    EXPECT_TRUE(Check(civil::ToSeconds(2026, 1, 5, 7, 0, 0)));
    // The new time is written last, after the sound and the message.
    EXPECT_EQ(actions.log, (std::vector<std::string>{"play 1", "message 1", "next 1"}));
    EXPECT_EQ(table.entries[1].Next, Min(2026, 1, 6, 7, 0));
    EXPECT_EQ(alarmNo, 1);
    EXPECT_EQ(table.pendingMessages[1].text, "午前7時00分 です。\n起きて");
    EXPECT_EQ(table.pendingMessages[1].style, msgstyle::Topmost);
    EXPECT_EQ(table.pendingMessages[1].late, 0);

    actions.log.clear();
    // The first check moved Next to 7:00 on the 6th, so 30 seconds later nothing is due, although
    // the clock still shows 7:00.
    EXPECT_FALSE(Check(civil::ToSeconds(2026, 1, 5, 7, 0, 30)));  // second check in the minute
    EXPECT_TRUE(actions.log.empty());
}

// An alarm that cannot ring (a weekday alarm without weekdays) is looked at
// every minute, but its unchanged time is not written to the store again.
TEST_F(CheckFixture, AnAlarmThatNeverRingsIsNotWrittenEveryMinute) {
    AlarmEntry& e = Daily(0, 7, 0, 0);
    e.Type = AlarmTypeWeekday;
    // No weekday bit is set, so no day matches and the computed time stays 0, equal to the stored
    // one. That equality is what keeps "next 0" out of the log.
    e.Week = 0;
    for (int minute = 0; minute < 3; ++minute) Check(civil::ToSeconds(2026, 1, 5, 7, minute, 0));
    // The text after << is evaluated only when the expectation fails, so front() is not called on
    // an empty log.
    EXPECT_TRUE(actions.log.empty()) << actions.log.front();
    EXPECT_EQ(table.entries[0].Next, 0);
}

// The next ring was computed before the user made 2026-01-06 a holiday in the
// holiday file: the check that comes at that ring moves it to the next allowed
// day without ringing, and so moves the relative alarm that follows it.
TEST_F(CheckFixture, RingOnAHolidayAddedSinceIsMovedWithoutRinging) {
    AlarmEntry& e = Daily(0, 7, 0, Min(2026, 1, 6, 7, 0));
    // With this rule the alarm passes over holidays; Daily alone leaves the rule at its default.
    e.Holiday = 1;
    AlarmEntry& before = Daily(1, 0, 0, Min(2026, 1, 6, 6, 0));
    before.Type = AlarmTypeRelative;
    // Targets count from 1, so 1 means entry 0. One unit of an hour before its 7:00 gives the 6:00
    // stored above.
    before.RelTarget = 1;
    before.RelUnit = 4;
    before.RelAmount = 1;
    HolidayCalendar calendar;
    HolidayRule added;
    added.month = 1;
    added.day = 6;
    added.name = QStringLiteral("会社の休日");
    calendar.holidays.push_back(added);
    ctx.holidays = std::make_shared<const HolidayDays>(calendar);
    // At 6:00 only the relative alarm is due, yet its target, due at 7:00, has to move first: the
    // new 6:00 on the 7th is derived from the target's new 7:00 on the 7th.
    Check(civil::ToSeconds(2026, 1, 6, 6, 0, 0));
    EXPECT_EQ(actions.log, (std::vector<std::string>{"next 0", "next 1"}));
    EXPECT_EQ(table.entries[0].Next, Min(2026, 1, 7, 7, 0));
    EXPECT_EQ(table.entries[1].Next, Min(2026, 1, 7, 6, 0));
}

TEST_F(CheckFixture, TwoAlarmsInOneMinuteRingInIndexOrder) {
    const std::int64_t at = Min(2026, 1, 5, 7, 0);
    // Entry 2 is filled before entry 0 to show that the order of ringing follows the index and not
    // the order of setting up.
    Daily(2, 7, 0, at);
    Daily(0, 7, 0, at);
    Check(at * 60);
    // One alarm finishes its sound, message and stored time before the next one starts.
    EXPECT_EQ(actions.log, (std::vector<std::string>{"play 0", "message 0", "next 0", "play 2", "message 2", "next 2"}));
    // The record's kind carries the index of its alarm.
    EXPECT_EQ(table.pendingMessages[0].kind, 0);
    EXPECT_EQ(table.pendingMessages[2].kind, 2);
}

TEST_F(CheckFixture, LateRingsWithinTheLatePeriodOfEveryUnit) {
    // The clock was off from 6:00; the alarm was due at 7:00 with ring-late on.
    const std::int64_t due = Min(2026, 3, 2, 7, 0);
    // Units have fixed lengths in minutes, not calendar ones: unit 0 is twelve times unit 1 (12 *
    // 43829 = 525948), whatever the month or leap year.
    const struct { int unit; std::int64_t minutes; } units[] = {
        {0, 525948}, {1, 43829}, {2, 10080}, {3, 1440}, {4, 60}, {5, 1}};
    for (const auto& u : units) {
        // The limit is count times unit, and the limit itself still rings. For unit 4 and count 3
        // that is 180 minutes: 180 late rings and 181 does not. The third case, count 1 at 120
        // minutes, shows that the count matters and not just the unit.
        for (const auto& [count, offset, rings] : {std::tuple{3, 3 * u.minutes, true}, std::tuple{3, 3 * u.minutes + 1, false},
                                                   std::tuple{1, 2 * u.minutes, false}}) {
            SCOPED_TRACE(testing::Message() << "unit " << u.unit << " count " << count << " offset " << offset);
            table.Allocate(1);
            AlarmEntry& e = Daily(0, 7, 0, due, AlarmOnEnabled | AlarmOnRingLate);
            e.LateUnit = u.unit;
            e.LateCount = static_cast<std::int16_t>(count);
            actions.log.clear();
            // True for the dropped rings as well, since the due time was handled.
            EXPECT_TRUE(Check((due + offset) * 60));
            EXPECT_EQ(actions.Has("play 0"), rings);
            // Next must lie beyond the present and not just a day after the missed ring. With unit
            // 2 and count 3 the check comes 21 days late, and those days are not rung one after
            // the other.
            EXPECT_GT(table.entries[0].Next, due + offset);  // moved on either way
            if (rings) {
                EXPECT_EQ(table.pendingMessages[0].late, 1);
                // A late message gives the time without the closing words that an on-time message
                // has.
                EXPECT_FALSE(table.pendingMessages[0].text.contains("です。"));
            }
        }
    }
}

TEST_F(CheckFixture, LateRingRules) {
    const std::int64_t due = Min(2026, 3, 2, 7, 0);
    // Two hours after the due time; the check below adds another 100000 minutes to it.
    const std::int64_t nine = due + 120;
    // Unlimited rings however late; without the ring-late bit or with a power
    // action or the audio CD it does not ring late at all.
    const struct { std::int16_t on; int action; std::int16_t unlimited; bool rings; } cases[] = {
        {AlarmOnEnabled | AlarmOnRingLate, AlarmActionFile, 1, true},
        {AlarmOnEnabled, AlarmActionFile, 1, false},
        {AlarmOnEnabled | AlarmOnRingLate | AlarmOnNoMessage, AlarmActionShutDown, 1, false},
        {AlarmOnEnabled | AlarmOnRingLate, AlarmActionCdAudio, 1, false},
    };
    for (const auto& c : cases) {
        table.Allocate(1);
        AlarmEntry& e = Daily(0, 7, 0, due, c.on);
        e.Action = c.action;
        e.LateUnlimited = c.unlimited;
        // One minute is the whole late period here, so at 100120 minutes late only LateUnlimited
        // can let an alarm ring.
        e.LateCount = 1;
        e.LateUnit = 5;
        actions.log.clear();
        Check(nine * 60 + 100000 * 60);
        // A CD ring would be logged as "cd 0" and a power action as "power", so the test looks for
        // anything logged beside the stored time instead of for "play 0".
        EXPECT_EQ(actions.Has("next 0") && actions.log.size() > 1, c.rings) << c.on << " " << c.action;
    }
}

TEST_F(CheckFixture, PowerActionAsksFirstOrRunsWithoutMessage) {
    const std::int64_t at = Min(2026, 1, 5, 23, 0);
    AlarmEntry& e = Daily(0, 23, 0, at);
    e.Action = AlarmActionRestart;
    // The refusing answer: the question is asked, no "power" follows, and the alarm still moves to
    // its next day.
    actions.answer = 7;
    Check(at * 60);
    EXPECT_EQ(actions.log, (std::vector<std::string>{"wake", "ask 0", "next 0"}));
    ASSERT_EQ(actions.questions.size(), 1u);
    // The question is the usual topmost message with the yes and no choice added to its style.
    EXPECT_EQ(actions.questions[0].style, msgstyle::Topmost | msgstyle::YesNo);
    EXPECT_EQ(actions.questions[0].text, "午後11時00分 です。\nコンピューターを再起動しますか？");

    actions.log.clear();
    actions.answer = 6;
    // The first check moved Next to the following day; without putting it back the second check
    // would find nothing due.
    e.Next = at;
    Check(at * 60);
    EXPECT_EQ(actions.log, (std::vector<std::string>{"wake", "ask 0", "power 3", "next 0"}));

    // With no message the action runs at once (ON 9).
    actions.log.clear();
    // The question falls away but the screen saver is still woken before the action.
    e.ON = AlarmOnEnabled | AlarmOnNoMessage;
    e.Next = at;
    Check(at * 60);
    EXPECT_EQ(actions.log, (std::vector<std::string>{"wake", "power 3", "next 0"}));
}

TEST_F(CheckFixture, ATableReplacedDuringThePowerQuestionIsReadAfresh) {
    const std::int64_t at = Min(2026, 1, 5, 23, 0);
    Daily(0, 23, 0, at).Action = AlarmActionRestart;
    // Due in the same minute, so it would ring right after the question if the check went on with
    // the old alarms.
    Daily(1, 23, 0, at);
    // A settings file loaded meanwhile: other alarms, in memory of their own.
    actions.duringQuestion = [this, at] {
        // The old entry is blanked first, so the "power 3" expected below has to come from the
        // action as it was before the question.
        table.entries[0] = AlarmEntry{};
        AlarmTable loaded;
        loaded.Allocate(1);
        loaded.entries[0].ON = AlarmOnEnabled;
        loaded.entries[0].Type = AlarmTypeDaily;
        loaded.entries[0].Hour = 7;
        // 23:00 plus 600 minutes is 9:00, which does not fit the hour 7 on purpose: if the check
        // computed this alarm's next time anew, it would become 7:00 and the last expectation
        // would fail.
        loaded.entries[0].Next = at + 600;
        // The table now has one entry, so index 1, which the check had still to visit, no longer
        // exists.
        table = loaded;
    };
    Check(at * 60);
    // The restart that was asked about and answered; the new table is not rung.
    EXPECT_EQ(actions.log, (std::vector<std::string>{"wake", "ask 0", "power 3"}));
    EXPECT_EQ(table.Count(), 1);
    EXPECT_EQ(table.entries[0].Next, at + 600);
}

TEST_F(CheckFixture, MessageOptionsReachTheRecord) {
    const std::int64_t at = Min(2026, 1, 5, 7, 0);
    AlarmEntry& e = Daily(0, 7, 0, at, AlarmOnEnabled | AlarmOnAutoClose | AlarmOnBottomRight | AlarmOnWakeSaver);
    // Reaches the record's autoClose because the AlarmOnAutoClose bit is set with it.
    e.MesTimer = 45;
    Check(at * 60);
    EXPECT_EQ(actions.log.front(), "wake");
    EXPECT_EQ(table.pendingMessages[0].autoClose, 45);
    // Only the corner shows in the style; closing by itself is carried in autoClose, and waking is
    // a separate action.
    EXPECT_EQ(table.pendingMessages[0].style, msgstyle::Topmost | msgstyle::BottomRight);
    EXPECT_EQ(table.pendingMessages[0].title, "マルボリン・アラーム");
}

TEST_F(CheckFixture, RandomAlarmDoesNotRingTwiceInItsMinute) {
    AlarmRandom random;
    ctx.random = &random;
    const std::int64_t at = Min(2026, 1, 5, 7, 0);
    AlarmEntry& e = table.entries[0];
    // Ring-late without a limit is the strict case: a new random time at or before the current
    // minute would count as a missed ring and sound again at the next check.
    e.ON = AlarmOnEnabled | AlarmOnRingLate;
    e.LateUnlimited = 1;
    e.Type = AlarmTypeRandom;
    e.Next = at;
    Check(at * 60);  // the first paint of the minute is at its second 0
    EXPECT_GT(table.entries[0].Next, at);
    actions.log.clear();
    Check(at * 60 + 60);
    EXPECT_FALSE(actions.Has("play 0"));
}

TEST(PowerAction, SavesFirstAndRunsOnlyWhenAllowed) {
    FakeSession session;
    std::vector<std::string> order;
    std::size_t runsAtSave = 0;
    // Notes how many actions had run when the save was called: 0 at the first save and 1 at the
    // second mean that each save came before its own action.
    const SaveBeforePower save = [&](bool closeWindows) {
        order.push_back(closeWindows ? "save+close" : "save");
        runsAtSave = session.runs.size();
    };
    EXPECT_TRUE(RunPowerAction(3, session, save));
    EXPECT_EQ(runsAtSave, 0u);  // saved before the action ran
    EXPECT_TRUE(RunPowerAction(1, session, save));
    EXPECT_EQ(runsAtSave, 1u);
    // The restart (3) asks the save to close the windows too; the suspend (1) leaves them open.
    EXPECT_EQ(order, (std::vector<std::string>{"save+close", "save"}));
    EXPECT_EQ(session.runs, (std::vector<PowerAction>{PowerAction::Reboot, PowerAction::Suspend}));

    // A session that refuses still gets the save, because the save comes before the attempt to
    // run.
    session.allowed = false;
    EXPECT_FALSE(RunPowerAction(2, session, save));
    EXPECT_EQ(session.runs.size(), 2u);
    EXPECT_FALSE(RunPowerAction(7, session, save));  // not an action: not even a save
    // Two saves from the permitted actions and one from the refused action 2; the unknown 7 added
    // none.
    EXPECT_EQ(order.size(), 3u);
}

TEST(PlayOrOpen, MediaGoesToTheSlotAndTogglesWithoutRestart) {
    FakeMediaPlayer media;
    FakeShell shell;
    PlayOrOpenArgs a;
    a.file = "/music/wake.wav";
    a.volume = 400;
    a.videoSize = 0;
    // 1 is returned when the file goes to the media player, and, further down, also when the call
    // stops what was playing.
    EXPECT_EQ(PlayOrOpen(media, shell, 2, a), 1);
    ASSERT_EQ(media.plays.size(), 1u);
    EXPECT_EQ(media.plays[0].request.volume, 400);
    // Size 0 asks for a zoom of 25 percent, while the volume is handed on unchanged.
    EXPECT_EQ(media.plays[0].request.videoZoomPercent, 25);

    EXPECT_EQ(PlayOrOpen(media, shell, 2, a), 1);  // restart: replaced
    EXPECT_EQ(media.plays.size(), 2u);
    // Without restart, a call for a slot that is still active stops it, so the number of plays
    // stays at 2 and the slot is free afterwards.
    a.restart = 0;
    EXPECT_EQ(PlayOrOpen(media, shell, 2, a), 1);  // no restart: the second call stops it
    EXPECT_EQ(media.plays.size(), 2u);
    EXPECT_FALSE(media.IsActive(2));
    EXPECT_TRUE(shell.opened.empty());
}

TEST(PlayOrOpen, EveryFailureIsDescribed) {
    TempProfile tree;
    const QString sound = tree.Write("ring.wav", "RIFF");
    const QString doc = tree.Write("notes.txt", "x");
    const QString program = tree.Write("run.sh", "#!/bin/sh\n");
    // The script exists and its owner may execute it, so in its case only the start itself can
    // fail.
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    struct Case {
        const char* what;
        QString file;
        bool playFails;
        QString shellFailure;
        QString reason;  // empty: no failure
    } cases[] = {
        {"a sound that plays", sound, false, {}, {}},
        {"no file at all", {}, false, {}, {}},
        {"a sound that is gone", tree.File("gone.wav"), true, {}, "ファイルが見つかりません。"},
        {"a sound the player refuses", sound, true, {}, "このファイルは再生できません"},
        {"a document that is gone", tree.File("gone.txt"), false, {}, "ファイルが見つかりません。"},
        {"a program that does not start", program, false, "プログラムを起動できませんでした。",
         "プログラムを起動できませんでした。"},
        {"a document without a handler", doc, false, "開くためのアプリケーションがありません。",
         "開くためのアプリケーションがありません。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeMediaPlayer media;
        // The missing and the refused sound both fail in the player; whether the file exists
        // decides which of the two reasons is given.
        media.playSucceeds = !c.playFails;
        FakeShell shell;
        shell.failure = c.shellFailure;
        PlayOrOpenArgs a;
        a.file = c.file;
        // Starts with old text, so the cases without a failure also prove that PlayOrOpen clears
        // the string.
        QString failure = "left over";
        PlayOrOpen(media, shell, 0, a, &failure);
        // Only the beginning of the reason is compared, as more text can follow it.
        if (c.reason.isEmpty()) EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
        else EXPECT_TRUE(failure.startsWith(c.reason)) << failure.toStdString();
    }
    EXPECT_EQ(FileProblemText("/m/a.wav", "ファイルが見つかりません。"),
              "「/m/a.wav」を再生または開くことができませんでした。\nファイルが見つかりません。");
    EXPECT_EQ(PowerFailedText(1, "電源の管理サービス (login1) がありません。"),
              "スタンバイできませんでした。\n電源の管理サービス (login1) がありません。");
}

TEST(PlayOrOpen, DesktopGetsProgramsDocumentsAndAddresses) {
    TempProfile tree;
    const QString doc = tree.Write("notes.txt", "x");
    FakeMediaPlayer media;
    FakeShell shell;
    PlayOrOpenArgs a;

    a.file = "/opt/tools/run.exe";
    a.param = "--loud \"two words\"";
    a.windowState = 1;
    // The return value tells the route: 4 for a program, 5 for media handed to its application, 6
    // for a document or web address, and 0 when nothing was opened.
    EXPECT_EQ(PlayOrOpen(media, shell, 0, a), 4);
    ASSERT_EQ(shell.opened.size(), 1u);
    // The parameters are passed on as one string with their quotes, not split into words.
    EXPECT_EQ(shell.opened[0].parameters, a.param);
    EXPECT_TRUE(shell.opened[0].verb.isEmpty());
    // A program starts in the folder that holds it, with the closing slash kept.
    EXPECT_EQ(shell.opened[0].directory, "/opt/tools/");
    EXPECT_EQ(shell.opened[0].windowState, ShellWindowState::Maximized);

    // Media with "open with the application" goes to the desktop; the
    // parameter is a verb there, not program arguments.
    a = {};
    a.file = "/music/a.mp3";
    a.openWithApp = 1;
    a.param = "edit";
    EXPECT_EQ(PlayOrOpen(media, shell, 0, a), 5);
    EXPECT_EQ(shell.opened.back().verb, "edit");
    EXPECT_TRUE(shell.opened.back().parameters.isEmpty());

    // A document and a web address open; a name that is nowhere does nothing.
    a = {};
    a.file = doc;
    EXPECT_EQ(PlayOrOpen(media, shell, 0, a), 6);
    a.file = "https://example.org/page";
    EXPECT_EQ(PlayOrOpen(media, shell, 0, a), 6);
    // The program, the media file, the document and the address make four; the missing file and
    // the empty name below leave the count as it is.
    EXPECT_EQ(shell.opened.size(), 4u);
    a.file = tree.File("missing.txt");
    EXPECT_EQ(PlayOrOpen(media, shell, 0, a), 0);
    a.file = "";
    EXPECT_EQ(PlayOrOpen(media, shell, 0, a), 0);
    EXPECT_EQ(shell.opened.size(), 4u);
    EXPECT_TRUE(media.plays.empty());
}

TEST(PlayOrOpen, EndOfPlaybackRepeatsOrCloses) {
    FakeMediaPlayer media;
    FakeShell shell;
    AlarmTable table;
    table.Allocate(2);
    table.entries[0].File = "/music/a.wav";
    table.entries[0].Repeat = 1;
    table.entries[0].Volume = 300;
    table.entries[1].File = "/music/b.wav";
    TimerValues timer;
    timer.TimerFile = "/music/t.wav";
    timer.TimerRepeat = 1;
    PlayerOwners owners{&table, &timer, 10, 20, {}};
    int testEnded = 0;
    owners.testPlayEnded = [&] { ++testEnded; };

    // Entry 1 does not repeat, so its slot is marked active here to make the closing visible
    // afterwards.
    media.active[1] = true;
    OnPlayerMode(media, shell, 0, PlayerMode::Stopped, owners);
    OnPlayerMode(media, shell, 1, PlayerMode::Stopped, owners);
    OnPlayerMode(media, shell, MediaPlayer::TimerSlot, PlayerMode::Stopped, owners);
    OnPlayerMode(media, shell, MediaPlayer::TestSlot, PlayerMode::Stopped, owners);
    OnPlayerMode(media, shell, 1, PlayerMode::Seeking, owners);

    // Two of the four stops start a new play, slot 0 and the timer, in the order of the calls.
    // Slot 1 closes, and the test slot only calls testPlayEnded.
    ASSERT_EQ(media.plays.size(), 2u);
    EXPECT_EQ(media.plays[0].slot, 0);
    EXPECT_EQ(media.plays[0].request.volume, 1000);  // a repeat plays at full volume
    EXPECT_EQ(media.plays[0].request.clockX, 10);
    EXPECT_EQ(media.plays[1].slot, MediaPlayer::TimerSlot);
    EXPECT_EQ(media.plays[1].request.file, "/music/t.wav");
    EXPECT_FALSE(media.IsActive(1));
    EXPECT_EQ(testEnded, 1);
    // Comes from the Seeking call alone; a stop never resumes a slot.
    EXPECT_EQ(media.resumed, std::vector<int>{1});
}

// A ring put off by a snooze rings once, on its minute or late as its alarm
// would, and is gone afterwards in every case; the alarm's own ring and
// turning the alarm off drop it.
TEST_F(CheckFixture, PutOffRings) {
    const std::int64_t snoozed = Min(2026, 1, 5, 7, 40);
    struct Case {
        const char* what;
        std::int16_t on;
        std::int64_t now;        // the check's minute
        std::int64_t next;       // the alarm's own next ring
        bool rings;
        std::int64_t left;       // the put-off ring after the check
    };
    // Later than any check minute in the table (the latest is 15:40 on the 5th), so in the cases
    // that use it only the put-off ring can be due.
    const std::int64_t tomorrow = Min(2026, 1, 6, 7, 30);
    const Case cases[] = {
        {"on its minute", AlarmOnEnabled, snoozed, tomorrow, true, 0},
        {"before its minute", AlarmOnEnabled, snoozed - 1, tomorrow, false, snoozed},
        {"late, within the hour", AlarmOnEnabled | AlarmOnRingLate, snoozed + 59, tomorrow, true, 0},
        {"late, past the hour", AlarmOnEnabled | AlarmOnRingLate, snoozed + 8 * 60, tomorrow, false, 0},
        {"late, the alarm never rings late", AlarmOnEnabled, snoozed + 5, tomorrow, false, 0},
        {"the alarm turned off", 0, snoozed, tomorrow, false, 0},
        {"the alarm's own ring in the same minute", AlarmOnEnabled, snoozed, snoozed, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        table.Allocate(3);
        actions.log.clear();
        AlarmEntry& e = Daily(1, 7, 30, c.next, c.on);
        // One hour of lateness: 59 minutes after the put-off time still rings, 8 hours after it
        // does not.
        e.LateCount = 1;
        e.LateUnit = 4;  // hours
        e.MES = QStringLiteral("起きて");
        e.Snooze = snoozed;
        // The check comes at second 5, so being on its minute does not depend on second 0.
        Check(c.now * 60 + 5);
        EXPECT_EQ(actions.Has("message 1"), c.rings);
        EXPECT_EQ(table.entries[1].Snooze, c.left);
        // Before its minute the put-off ring stays as it was and nothing is written; in the other
        // cases it becomes 0 and is stored once more.
        EXPECT_EQ(actions.Has("snooze 1"), c.left != snoozed);  // stored whenever it changed
        // In the last case the message belongs to the alarm's own ring, so the put-off time is not
        // expected in it.
        if (c.rings && c.next != snoozed) {
            // The same message, with the time it was put off to.
            const PendingMessage& m = table.pendingMessages[1];
            const bool onTime = c.now == snoozed;
            EXPECT_EQ(m.text, onTime ? QStringLiteral("午前7時40分 です。\n起きて") : QStringLiteral("午前7時40分 \n起きて"));
            EXPECT_EQ(m.late, onTime ? 0 : 1);
        }
    }
}
