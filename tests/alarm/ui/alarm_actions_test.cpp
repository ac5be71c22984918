#include "alarm/ui/alarm_actions.h"
#include "support/fixed_clock.h"
#include "platform/memory_registry.h"
#include "../player_fakes.h"
#include "platform/audio_cd.h"
#include "platform/gui/media_source.h"
#include "platform/gui/desktop_notifications.h"
#include "alarm/alarm_store.h"
#include "platform/gui/screen_saver.h"
#include "platform/registry.h"
#include "timer/ui/timer_window.h"

#include <QApplication>
#include <QPointer>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

class FakeScreenSaver : public ScreenSaver {
public:
    int wakes = 0;
    int screenShows = 0;
    bool IsConfigured() const override { return true; }
    bool IsRunning() const override { return false; }
    void Wake() override { ++wakes; }
    bool Start() override { return true; }
    void ShowScreen() override { ++screenShows; }
};

// Records the notices; `present` false stands for a desktop without the service.
class FakeNotifications : public DesktopNotifications {
public:
    bool present = true;
    std::vector<DesktopNotice> shown;
    std::vector<quint64> withdrawn;
    std::function<void(quint64, const QString&)> listener;
    quint64 Show(const DesktopNotice& n) override {
        if (!present) return 0;
        shown.push_back(n);
        return shown.size();
    }
    void Withdraw(quint64 handle) override { withdrawn.push_back(handle); }
    void SetActionListener(std::function<void(quint64, const QString&)> l) override { listener = std::move(l); }
};

// Notes whether the settings were in the store when the action ran.
class CheckingSession : public FakeSession {
public:
    Registry* store = nullptr;
    bool savedAtRun = false;
    // Looks at the store before passing the action on, so the flag tells whether saving came
    // first. Looking after the command had returned couldn't show the order.
    bool Run(PowerAction a) override {
        savedAtRun = store && store->KeyExists(kProgramKey);
        return FakeSession::Run(a);
    }
};

// The main window's part: it receives the posted commands and hands them on
// to the handlers, as the clock window does.
class MainStandIn : public QWidget, public CommandTarget {
public:
    explicit MainStandIn(AppContext& app) : app_(app) {}
    std::vector<std::pair<int, qint64>> received;
    void Command(int id, qint64 param) override {
        received.push_back({id, param});
        // A command without a handler is recorded and otherwise ignored.
        if (auto it = app_.commands.find(id); it != app_.commands.end()) it->second(param);
    }

private:
    AppContext& app_;
};

// Processes events in slices of up to 20 ms until the condition holds or the time is up. Windows
// opened by posted events can't appear unless the loop runs, so a plain sleep wouldn't do. The
// last call gives the condition one more chance after the time limit.
template <class F>
bool WaitFor(F done, int ms = 5000) {
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

// Finds the window among the application's top-level widgets, as the tests hold no pointer to it.
// Hidden ones are passed over; null means none is visible.
AlarmMessageWindow* OpenMessageWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* m = qobject_cast<AlarmMessageWindow*>(w); m && m->isVisible()) return m;
    return nullptr;
}

struct RuntimeFixture : ::testing::Test {
    Model model;
    FixedClock clock;
    std::unique_ptr<Registry> store = MakeMemoryRegistry();
    AppContext app{model, clock};
    AlarmStoreData data;
    FakeMediaPlayer media;
    FakeShell shell;
    CheckingSession session;
    FakeScreenSaver saver;
    FakeNotifications notices;
    std::unique_ptr<MainStandIn> main;
    AlarmRuntime* runtime = nullptr;
    QString cdDrive;  // the drive with an audio CD the runtime finds

    void SetUp() override {
        model.settings.AnimateWindow = 0;
        app.store = store.get();
        session.store = store.get();
        main = std::make_unique<MainStandIn>(app);
        app.mainWindow = main.get();
        data.table.Allocate(2);
        AlarmParts parts;
        parts.data = &data;
        parts.media = &media;
        parts.shell = &shell;
        parts.session = &session;
        parts.screenSaver = &saver;
        parts.findAudioCd = [this] { return cdDrive; };
        parts.notifications = &notices;
        runtime = InstallAlarmActions(app, parts);
    }
    void TearDown() override {
        // Deleting a window deletes the top-level parts it owns (a chooser's
        // pop-up): each is looked at only while it still exists.
        QList<QPointer<QWidget>> tops;
        for (QWidget* w : QApplication::topLevelWidgets()) tops << w;
        for (const QPointer<QWidget>& w : tops)
            if (w && (qobject_cast<AlarmMessageWindow*>(w) || qobject_cast<TimerWindow*>(w))) delete w;
    }
};

}  // namespace

TEST_F(RuntimeFixture, RingingAlarmPlaysAndShowsItsMessage) {
    const std::int64_t at = civil::ToSeconds(2026, 1, 5, 7, 0, 0);
    AlarmEntry& e = data.table.entries[1];
    e.ON = AlarmOnEnabled;
    e.Hour = 7;
    e.File = "/music/wake.wav";
    e.MES = "起きて";
    // Next counts minutes and the clock seconds. Both name the same moment here, which makes the
    // alarm due.
    e.Next = at / 60;
    model.clock.ClockSeconds = at;
    ASSERT_TRUE(app.hooks.checkAlarms());
    ASSERT_EQ(media.plays.size(), 1u);
    EXPECT_EQ(media.plays[0].slot, 1);
    EXPECT_EQ(media.plays[0].request.volume, 1000);  // an unset volume plays at full volume
    EXPECT_EQ(model.settings.AlarmNo, 1);
    // Ringing also moves the alarm on by 1440 minutes, to 7:00 of the next day.
    EXPECT_EQ(data.table.entries[1].Next, at / 60 + 1440);

    ASSERT_TRUE(WaitFor([] { return OpenMessageWindow() != nullptr; }));
    AlarmMessageWindow* w = OpenMessageWindow();
    EXPECT_EQ(w->windowTitle(), "マルボリン・アラーム");
    EXPECT_EQ(w->findChild<QLabel*>("text")->text(), "午前7時00分 です。\n起きて");
    EXPECT_EQ(runtime->OpenMessages(), 1);

    // Its stop button stops the alarm's sound.
    w->Command(98, 0);
    EXPECT_FALSE(media.IsActive(1));
}

// Only an alarm that wakes the computer, ringing soon after a resume, turns
// the screen on; the same alarm on an ordinary day does not.
TEST_F(RuntimeFixture, WakingAlarmAfterAResumeTurnsTheScreenOn) {
    const std::int64_t at = civil::ToSeconds(2026, 1, 5, 7, 0, 0);
    struct Case {
        const char* name;
        bool wake;
        std::int64_t resumedAt;
        int shows;
    };
    for (const Case& c : {Case{"woke the computer", true, at - 60, 1}, Case{"no resume", true, 0, 0},
                          Case{"does not wake", false, at - 60, 0}, Case{"resumed long ago", true, at - 7200, 0}}) {
        saver.screenShows = 0;
        AlarmEntry& e = data.table.entries[0];
        e.ON = AlarmOnEnabled | AlarmOnNoMessage;
        e.Hour = 7;
        e.Wake = c.wake ? 1 : 0;
        e.Next = at / 60;
        model.clock.ClockSeconds = at;
        model.run.resumedAt = c.resumedAt;
        ASSERT_TRUE(app.hooks.checkAlarms()) << c.name;
        EXPECT_EQ(saver.screenShows, c.shows) << c.name;
    }
}

// The alarms a minute moves on are stored, all in one transaction.
TEST_F(RuntimeFixture, NextTimesOfAMinuteAreStoredTogether) {
    // Counts outermost batches only: a batch begun inside another raises the depth but not the
    // count, as nested ones belong to the same transaction.
    struct BatchCounter : MemoryRegistry {
        void BeginBatch() override {
            if (depth++ == 0) ++batches;
            MemoryRegistry::BeginBatch();
        }
        bool CommitBatch() override {
            --depth;
            return MemoryRegistry::CommitBatch();
        }
        int depth = 0;
        int batches = 0;
    } counted;
    // Replaces the fixture's store after installation, so the count covers the alarm check and not
    // the setup.
    app.store = &counted;
    const std::int64_t at = civil::ToSeconds(2026, 1, 5, 7, 0, 0);
    for (AlarmEntry& e : data.table.entries) {
        e.ON = AlarmOnEnabled;
        e.Hour = 7;
        e.Next = at / 60;
    }
    model.clock.ClockSeconds = at;
    ASSERT_TRUE(app.hooks.checkAlarms());
    // Stored alarms are numbered from 1, so entries[0] and entries[1] are found under 1 and 2.
    for (int i : {1, 2})
        EXPECT_EQ(counted.Read(AlarmSubKey(i), "AlarmNext")->dword, NextLow(at / 60 + 1440)) << i;
    EXPECT_EQ(counted.batches, 1);
}

TEST_F(RuntimeFixture, AudioCdAlarmPlaysTheDiscOrSaysThereIsNone) {
    const std::int64_t at = civil::ToSeconds(2026, 1, 5, 7, 0, 0);
    AlarmEntry& e = data.table.entries[0];
    // The alarm's own message is switched off, so a window that appears can only be the notice
    // about the missing CD.
    e.ON = AlarmOnEnabled | AlarmOnNoMessage;
    e.Hour = 7;
    e.Action = AlarmActionCdAudio;
    // Each ring moves Next on to a later day, so it is set back to make the alarm due again. A
    // failed ASSERT in here leaves just the lambda, not the test.
    auto ring = [&] {
        e.Next = at / 60;
        model.clock.ClockSeconds = at;
        ASSERT_TRUE(app.hooks.checkAlarms());
    };

    // No drive or no disc (the real drives of a test machine, or none found).
    cdDrive.clear();
    ring();
    EXPECT_TRUE(media.plays.empty());
    ASSERT_TRUE(WaitFor([] { return OpenMessageWindow() != nullptr; }));
    EXPECT_EQ(OpenMessageWindow()->findChild<QLabel*>("text")->text(), "オーディオ CD がありません");
    delete OpenMessageWindow();

    // A disc in a drive plays through the media player, in the alarm's slot.
    cdDrive = QStringLiteral("/dev/sr1");
    ring();
    ASSERT_EQ(media.plays.size(), 1u);
    EXPECT_EQ(media.plays[0].slot, 0);
    // The source names the drive and, after "#", the track to start with: the first.
    EXPECT_EQ(media.plays[0].request.file, "cdda:///dev/sr1#1");
    EXPECT_EQ(media.plays[0].request.volume, 1000);
    EXPECT_EQ(OpenMessageWindow(), nullptr);
}

TEST(AudioCd, DrivesWithoutAnAudioDiscAreNone) {
    // Nodes that are no disc drive, or do not exist, hold no audio CD.
    EXPECT_EQ(FindAudioCd({QStringLiteral("/dev/null"), QStringLiteral("/nonexistent/sr0")}), QString());
    EXPECT_EQ(media_source::LocalSource(AudioCdSource(QStringLiteral("/dev/sr0"))).toString(),
              QStringLiteral("cdda:///dev/sr0#1"));
}

TEST_F(RuntimeFixture, PowerCommandAsksThenSavesThenRuns) {
    // The answer has to be scheduled before the command is sent, because Command doesn't return
    // until the question is answered. The timer fires inside the event loop that waits for it.
    QTimer::singleShot(100, [&] {
        if (AlarmMessageWindow* w = OpenMessageWindow()) {
            EXPECT_EQ(w->findChild<QLabel*>("text")->text(), "コンピューターを再起動しますか？");
            // Nothing may run while the question is still open.
            EXPECT_TRUE(session.runs.empty());
            w->findChild<QPushButton*>("yes")->click();
        }
    });
    main->Command(cmd::Reboot, 0);
    // The settings must be in the store before the session acts, as the program may not get
    // another chance to save them.
    EXPECT_TRUE(session.savedAtRun);
    EXPECT_EQ(session.runs, std::vector<PowerAction>{PowerAction::Reboot});
    EXPECT_TRUE(main->isHidden());

    // "いいえ" does nothing.
    QTimer::singleShot(100, [] {
        if (AlarmMessageWindow* w = OpenMessageWindow()) w->findChild<QPushButton*>("no")->click();
    });
    main->Command(cmd::PowerOff, 0);
    // Still the one run from the reboot above; refusing adds none.
    EXPECT_EQ(session.runs.size(), 1u);
}

TEST_F(RuntimeFixture, TimerOpensItsWindowAndEndsWithItsMessage) {
    model.clock.ClockSeconds = 1'800'000'000;
    ASSERT_TRUE(StartTimer(runtime->Timer(), model.settings, [&] { return model.clock.ClockSeconds; }, 3, timerflag::UnitSeconds, {}));
    app.hooks.timerStep(true);
    ASSERT_TRUE(app.windows.timerWindow);
    model.clock.ClockSeconds += 3;
    app.hooks.timerStep(true);
    app.hooks.timerEndAction();
    EXPECT_EQ(model.settings.iTimer, timerstate::Ended);
    ASSERT_TRUE(WaitFor([] { return OpenMessageWindow() != nullptr; }));
    AlarmMessageWindow* w = OpenMessageWindow();
    EXPECT_EQ(w->windowTitle(), "マルボリン・タイマー");
    EXPECT_EQ(w->findChild<QLabel*>("text")->text(), "3秒 過ぎました。");
    // Its notice: the timer's summary, not critical, no snooze.
    ASSERT_EQ(notices.shown.size(), 1u);
    EXPECT_EQ(notices.shown[0].summary, "マルボリン - タイマー");
    EXPECT_EQ(notices.shown[0].body, "3秒 過ぎました。");
    EXPECT_FALSE(notices.shown[0].critical);
    EXPECT_EQ(notices.shown[0].actions, QStringList({"stop", "止める", "settings", "設定に移動"}));

    // Closing the timer's message stops the countdown; the next step closes its window.
    w->Command(1, 0);
    EXPECT_EQ(model.settings.iTimer, timerstate::StopRequested);
    app.hooks.timerStep(true);
    EXPECT_FALSE(app.windows.timerWindow);
    EXPECT_EQ(model.settings.iTimer, timerstate::Idle);
}

TEST_F(RuntimeFixture, ClosingAnOldTimerMessageLeavesANewCountdownRunning) {
    model.clock.ClockSeconds = 1'800'000'000;
    const auto now = [&] { return model.clock.ClockSeconds; };
    ASSERT_TRUE(StartTimer(runtime->Timer(), model.settings, now, 3, timerflag::UnitSeconds, {}));
    app.hooks.timerStep(true);
    model.clock.ClockSeconds += 3;
    app.hooks.timerStep(true);
    app.hooks.timerEndAction();
    ASSERT_TRUE(WaitFor([] { return OpenMessageWindow() != nullptr; }));
    AlarmMessageWindow* w = OpenMessageWindow();

    // A new countdown while the old one's message is still open.
    model.clock.ClockSeconds += 5;
    ASSERT_TRUE(StartTimer(runtime->Timer(), model.settings, now, 60, timerflag::UnitMinutes,
                           [](std::int64_t, std::int32_t) { return true; }));
    w->Command(1, 0);
    EXPECT_EQ(model.settings.iTimer, 60u);
    model.clock.ClockSeconds += 1;
    app.hooks.timerStep(true);
    EXPECT_TRUE(app.windows.timerWindow);
    EXPECT_EQ(model.settings.iTimer, 59u);
}

// A ring on the desktop's notices: the notice says what the window says and
// offers its buttons; its snooze puts the ring off (stored), closes the
// window and withdraws the notice; the put-off ring rings again at its
// minute; its stop closes the window and leaves nothing put off.
TEST_F(RuntimeFixture, NoticesAndSnooze) {
    const std::int64_t at = civil::ToSeconds(2026, 1, 5, 7, 0, 0);
    AlarmEntry& e = data.table.entries[0];
    e.ON = AlarmOnEnabled;
    e.Hour = 7;
    e.File = "/music/wake.wav";
    e.MES = "起きて";
    e.Next = at / 60;
    model.settings.SnoozeMinutes = 10;
    model.clock.ClockSeconds = at + 20;
    ASSERT_TRUE(app.hooks.checkAlarms());
    ASSERT_TRUE(WaitFor([] { return OpenMessageWindow() != nullptr; }));
    ASSERT_EQ(notices.shown.size(), 1u);
    const DesktopNotice& n = notices.shown[0];
    EXPECT_EQ(n.summary, "マルボリン - アラーム");
    EXPECT_EQ(n.body, "午前7時00分 です。\n起きて");
    EXPECT_TRUE(n.critical);
    EXPECT_EQ(n.actions, QStringList({"stop", "止める", "snooze", "スヌーズ", "settings", "設定に移動"}));
    EXPECT_EQ(n.iconRgba.size(), n.iconWidth * n.iconHeight * 4);

    ASSERT_TRUE(notices.listener);
    notices.listener(1, "snooze");
    ASSERT_TRUE(WaitFor([] { return OpenMessageWindow() == nullptr; }));
    EXPECT_FALSE(media.IsActive(0));
    EXPECT_EQ(notices.withdrawn, std::vector<quint64>{1});
    EXPECT_EQ(data.table.entries[0].Snooze, at / 60 + 10);
    std::uint32_t stored = 0;
    ASSERT_TRUE(store->ReadDword(AlarmSubKey(1), "AlarmSnooze", stored));
    EXPECT_EQ(stored, static_cast<std::uint32_t>(at / 60 + 10));
    ASSERT_TRUE(app.snoozeLines);
    ASSERT_EQ(app.snoozeLines().size(), 1u);
    EXPECT_EQ(app.snoozeLines()[0].tooltip, "スヌーズ中：午前7時10分");

    // Nothing before its minute; at it, the same alarm rings again.
    model.clock.ClockSeconds = at + 9 * 60 + 59;
    app.hooks.checkAlarms();
    EXPECT_EQ(media.plays.size(), 1u);
    model.clock.ClockSeconds = at + 10 * 60;
    ASSERT_TRUE(app.hooks.checkAlarms());
    ASSERT_EQ(media.plays.size(), 2u);
    EXPECT_EQ(media.plays[1].slot, 0);
    ASSERT_TRUE(WaitFor([] { return OpenMessageWindow() != nullptr; }));
    EXPECT_EQ(OpenMessageWindow()->findChild<QLabel*>("text")->text(), "午前7時10分 です。\n起きて");
    EXPECT_EQ(data.table.entries[0].Snooze, 0);
    ASSERT_TRUE(store->ReadDword(AlarmSubKey(1), "AlarmSnooze", stored));
    EXPECT_EQ(stored, 0u);

    // Put off once more, then the alarm's window closed from the notice's stop.
    OpenMessageWindow()->Command(kSnoozeCommand, 0);
    ASSERT_TRUE(WaitFor([] { return OpenMessageWindow() == nullptr; }));
    ASSERT_NE(data.table.entries[0].Snooze, 0);
    runtime->CancelSnooze(0);
    EXPECT_EQ(data.table.entries[0].Snooze, 0);
    EXPECT_TRUE(app.snoozeLines().empty());

    data.table.entries[0].Next = (at + 3600) / 60;
    model.clock.ClockSeconds = at + 3600;
    ASSERT_TRUE(app.hooks.checkAlarms());
    ASSERT_TRUE(WaitFor([] { return OpenMessageWindow() != nullptr; }));
    data.table.entries[0].Snooze = at / 60 + 70;  // as if put off meanwhile
    notices.listener(notices.shown.size(), "stop");
    ASSERT_TRUE(WaitFor([] { return OpenMessageWindow() == nullptr; }));
    EXPECT_EQ(data.table.entries[0].Snooze, 0);  // stopping leaves nothing put off
}

TEST_F(RuntimeFixture, WithoutTheServiceOrTheSettingTheWindowShowsAlone) {
    for (bool present : {false, true}) {
        notices.present = present;
        model.settings.Notify = present ? 0 : 1;
        const std::int64_t at = civil::ToSeconds(2026, 1, 5, present ? 8 : 7, 0, 0);
        AlarmEntry& e = data.table.entries[1];
        e.ON = AlarmOnEnabled;
        e.Next = at / 60;
        model.clock.ClockSeconds = at;
        ASSERT_TRUE(app.hooks.checkAlarms());
        ASSERT_TRUE(WaitFor([] { return OpenMessageWindow() != nullptr; }));
        EXPECT_TRUE(notices.shown.empty());
        OpenMessageWindow()->Command(1, 0);
        ASSERT_TRUE(WaitFor([] { return OpenMessageWindow() == nullptr; }));
    }
}
