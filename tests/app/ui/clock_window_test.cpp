// The main clock window on the offscreen platform: menu items and marks,
// tooltip texts, double-click actions, the timer command, the tool-window
// toggles with the paint's notifications, the mouse-approach fade, dropped
// pictures, the exit save and the flicker (moves within range of the home
// position, which is what is stored; dips that leave the clock clickable).
#include "app/ui/app_context.h"
#include "app/ui/clock_menu.h"
#include "app/ui/clock_window.h"
#include "app/ui/command_target.h"
#include "app/command_line.h"
#include "face/ui/clock_painter.h"
#include "platform/registry.h"
#include "platform/system_clock.h"
#include "support/temp_profile.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QHelpEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>
#include <QWindow>
#include <set>
#include <gtest/gtest.h>

namespace {

// The time stands still until a test changes `local`, so painted texts and day changes come out
// the same on each run. UTC and the bias must agree: 9 * 3600 seconds is 540 minutes, and the bias
// is negative because UTC is local time plus bias, here 10:00 - 9:00 = 01:00.
class FakeClock : public SystemClock {
public:
    std::int64_t local = civil::ToSeconds(2025, 3, 1, 10, 0, 0);
    civil::SystemTime LocalTime() const override { return civil::FromSeconds(local); }
    civil::SystemTime UtcTime() const override { return civil::FromSeconds(local - 9 * 3600); }
    int CurrentBiasMinutes() const override { return -540; }
};

// Records the commands a tool window receives.
class RecordingWindow : public QWidget, public CommandTarget {
public:
    // Ids in order of arrival; the parameter that comes with a command is dropped.
    std::vector<int> got;
    void Command(int id, qint64) override { got.push_back(id); }
};

// Keeps the event loop running for the whole time, so that timers, fades, queued events and
// deferred deletions get their turn. Without it a test that only sleeps would see none of them.
void Spin(int ms) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// Members are destroyed in reverse order: the window goes first, then the context, and last the
// store, clock and model they work on. Keep `window` declared last and `ctx` after `store`.
class ClockWindowTest : public ::testing::Test {
protected:
    ClockWindowTest() : ctx(model, clock) {
        store = MakeMemoryRegistry();
        // The fixture keeps ownership; the context gets a plain pointer.
        ctx.store = store.get();
    }
    // Made on the first call, so a test can set up the model and the context's hooks beforehand
    // and have the window start from them. Later calls return the same window. It paints once
    // right away, so no test has to wait for the first tick.
    ClockWindow& Window() {
        if (!window) {
            window = std::make_unique<ClockWindow>(ctx);
            window->show();
            window->PaintNow(true);
        }
        return *window;
    }
    // Delivers the event synchronously, so its effect can be checked on the next line. `window`
    // must exist already. `button` is the one that changed and `buttons` those still held: a
    // drag's move has no button but the left one held, its release the reverse.
    void Mouse(QEvent::Type type, QPoint local, Qt::MouseButton button, Qt::MouseButtons buttons,
               Qt::KeyboardModifiers mods = Qt::NoModifier) {
        // The global point is worked out from where the window is now, so once a drag has moved
        // the window, the same local point means another place on the screen.
        QMouseEvent e(type, QPointF(local), QPointF(window->mapToGlobal(local)), button, buttons, mods);
        QApplication::sendEvent(window.get(), &e);
    }
    Model model;
    FakeClock clock;
    std::unique_ptr<Registry> store;
    AppContext ctx;
    std::unique_ptr<ClockWindow> window;
};

TEST(ClockMenu, ItemsMarksAndGreying) {
    ClockMenuState st;
    st.calendar = st.alarmsPaused = st.worldClock = true;
    // An open modal dialog greys the entries that would open another one; the checks near the end
    // rely on it.
    st.modalDialogOpen = true;
    QMenu menu;
    BuildClockMenu(menu, st);
    std::map<int, QAction*> byId;
    // A std::function, because the lambda has to call itself for submenus. Entries are keyed by
    // the command id in their data; the entry that opens a submenu is not recorded itself, just
    // what it holds.
    std::function<void(QMenu*)> collect = [&](QMenu* m) {
        for (QAction* a : m->actions()) {
            if (a->menu()) collect(a->menu());
            else if (!a->isSeparator()) byId[a->data().toInt()] = a;
        }
    };
    collect(&menu);
    const std::map<int, QString> texts = {
        {1, "マルボリン"}, {102, "マウスを近づけると時計を消す(&H)"}, {701, "アラームと時報の一時停止(&P)"},
        {70, "サウンド・動画の再生停止(&O)"}, {991, "設定の読み込みと保存(&L)..."}, {1000, "アンインストール(&U)..."},
        {990, "スクリーンセーバー起動(&V)"}, {996, "スタンバイ(&B)..."}, {999, "ログオフ(&L)..."},
        {997, "コンピューターの終了(&U)..."}, {998, "コンピューターの再起動(&R)..."}, {101, "カレンダー(&C)"}, {122, "日めくり(&D)"}, {1520, "世界時計(&W)"},
        {6, "アラーム(&A)..."}, {7, "タイマー(&T)..."}, {3, "設定(&S)..."}, {0, "終了(&X)"}};
    // The equal count catches an entry too many, the loop below a missing or misnamed one.
    ASSERT_EQ(byId.size(), texts.size());
    for (const auto& [id, text] : texts) {
        SCOPED_TRACE(id);
        ASSERT_TRUE(byId.count(id));
        EXPECT_EQ(byId[id]->text(), text);
    }
    EXPECT_EQ(menu.defaultAction(), byId[1]);
    // Index 2 counts top-level actions with any separators among them, so inserting something
    // above the submenu breaks this line.
    EXPECT_EQ(menu.actions()[2]->text(), QStringLiteral("機能(&F)"));
    EXPECT_TRUE(byId[101]->isChecked());
    EXPECT_TRUE(byId[701]->isChecked());
    EXPECT_TRUE(byId[1520]->isChecked());
    EXPECT_FALSE(byId[102]->isChecked());
    EXPECT_FALSE(byId[122]->isChecked());
    EXPECT_FALSE(byId[990]->isEnabled());  // no screen saver set up
    EXPECT_FALSE(byId[70]->isEnabled());   // no player
    for (int id : {1, 3, 6, 7, 991, 1000}) EXPECT_FALSE(byId[id]->isEnabled()) << id;  // a modal dialog is open
    // Leaving the program stays possible while a dialog is open.
    EXPECT_TRUE(byId[0]->isEnabled());

    // Every entry but the title says its key, and no two of one menu share one.
    std::function<void(QMenu*)> keys = [&](QMenu* m) {
        // A fresh set for each menu: the same key may return in another menu, as L does for 991
        // and 999 and U for 1000 and 997.
        std::set<QChar> seen;
        for (QAction* a : m->actions()) {
            if (a->isSeparator() || a == menu.defaultAction()) continue;
            const qsizetype amp = a->text().indexOf(u'&');
            // A fatal failure returns from this lambda alone, so it ends the walk of one menu and
            // not the test.
            ASSERT_GE(amp, 0) << a->text().toStdString();
            EXPECT_TRUE(seen.insert(a->text().at(amp + 1)).second) << a->text().toStdString();
            if (a->menu()) keys(a->menu());
        }
    };
    keys(&menu);
}

TEST(ClockMenu, PutOffRingsWithTheirCancel) {
    ClockMenuState st;
    // The text holds a bare & on purpose. In a menu title a single & marks the key, so it has to
    // be doubled to be shown: 朝&夜 becomes 朝&&夜.
    st.snoozes = {{4, "スヌーズ中：午前7時40分 (アラーム5 朝&夜)"}};
    QMenu menu;
    BuildClockMenu(menu, st);
    QMenu* ring = nullptr;
    // Found by how its text starts, so the test does not depend on its position in the menu.
    for (QAction* a : menu.actions())
        if (a->menu() && a->text().startsWith(QStringLiteral("スヌーズ中"))) ring = a->menu();
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring->title(), QStringLiteral("スヌーズ中：午前7時40分 (アラーム5 朝&&夜)"));
    ASSERT_EQ(ring->actions().size(), 1);
    EXPECT_EQ(ring->actions()[0]->text(), QStringLiteral("スヌーズを取り消す"));
    EXPECT_EQ(ring->actions()[0]->data().toInt(), cmd::CancelSnooze);
    // One command id serves for each ring put off; the number given with the snooze, here 4,
    // travels in the "param" property and tells which one to cancel.
    EXPECT_EQ(ring->actions()[0]->property("param").toLongLong(), 4);
}

TEST_F(ClockWindowTest, TooltipShowsOffsetAndPause) {
    // 90061 = 86400 + 3600 + 60 + 1 seconds, hence one day and 1:01:01, with the sign written once
    // in front.
    model.settings.DefTime = -90061;
    model.settings.DefTime2 = -1;
    Window();
    EXPECT_EQ(window->TooltipTitle(), QStringLiteral("マルボリン"));
    EXPECT_TRUE(window->TooltipBody().endsWith(QStringLiteral("\n(時差 -1day 1:01:01)"))) << window->TooltipBody().toStdString();
    EXPECT_TRUE(window->toolTip().contains(QStringLiteral("(時差 -1day 1:01:01)")));

    window->Command(cmd::PauseAlarms, 0);
    EXPECT_TRUE(model.run.alarmsPaused);
    // Pausing also asks for an alarm check. The text below is then read without a paint in
    // between, so it has to reflect the pause at once.
    EXPECT_EQ(model.run.AlarmCheckRequest, 2);
    EXPECT_TRUE(window->TooltipBody().contains(QStringLiteral("アラームと時報は、一時停止されています")));
}

// The next alarm is looked for when the tooltip is shown or read, not after
// each minute's alarm check, and what it shows then is current.
TEST_F(ClockWindowTest, TooltipFindsTheNextAlarmWhenShownNotEveryMinute) {
    int asked = 0;
    QString message = QStringLiteral("一つ目");
    // The hook captures `message` by reference, so a later change of the text is what the next
    // lookup returns, and `asked` counts the lookups.
    ctx.nextAlarm = [&] {
        ++asked;
        NextAlarmText n;
        n.any = true;
        n.ringTime = QStringLiteral("午前7時00分");
        n.message = message;
        return n;
    };
    Window();
    // How many lookups the start makes is left open; the checks below count from here.
    const int atStart = asked;
    EXPECT_TRUE(window->toolTip().contains(QStringLiteral("一つ目")));
    message = QStringLiteral("二つ目");
    for (int minute = 0; minute < 3; ++minute) {
        // Each round stands for a minute: it requests the alarm check and paints, which must not
        // cause a lookup.
        model.run.AlarmCheckRequest = 1;
        window->PaintNow(true);
    }
    EXPECT_EQ(asked, atStart) << "looked for at every check";
    // The event Qt sends when the mouse rests on a widget, sent by hand so that the test need not
    // wait for the hover delay.
    QHelpEvent show(QEvent::ToolTip, QPoint(10, 10), window->mapToGlobal(QPoint(10, 10)));
    QApplication::sendEvent(window.get(), &show);
    EXPECT_EQ(asked, atStart + 1);
    EXPECT_TRUE(window->toolTip().contains(QStringLiteral("二つ目")));
    // Reading the text right after it was shown reuses what was found; the count on the next line
    // proves it.
    EXPECT_TRUE(window->TooltipBody().contains(QStringLiteral("二つ目")));
    EXPECT_EQ(asked, atStart + 1) << "asked again although nothing changed";
}

TEST_F(ClockWindowTest, DoubleClickChangesShapeOrCopiesTheTime) {
    // From shape 3 the double click goes to 1, not on to 4.
    model.settings.Style = 3;
    Window();
    const QPoint mid(145, 130);
    Mouse(QEvent::MouseButtonDblClick, mid, Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(model.settings.Style, 1);

    // With this setting the double click copies the time and no longer changes the shape.
    model.settings.DlkClick = 1;
    // One hour ahead of the fake 10:00, so 11:00 in the copy shows that the adjusted time is taken
    // and not the system's.
    SetAdjustOffset(model.settings, 3600);
    // The copy is compared with the painter's texts, so these must be painted anew with the offset
    // first.
    window->PaintNow(true);
    Mouse(QEvent::MouseButtonDblClick, mid, Qt::LeftButton, Qt::LeftButton);
    const QString copied = QGuiApplication::clipboard()->text();
    EXPECT_EQ(copied, window->Painter().DateText() + u' ' + window->Painter().TimeText());
    EXPECT_TRUE(copied.contains(QStringLiteral("11:00"))) << copied.toStdString();
}

TEST_F(ClockWindowTest, TimerCommandAsksBeforeReplacingARunningCountdown) {
    int asked = 0;
    bool answer = false;
    // Answers in place of the question box; `answer` is captured by reference and can be switched
    // between commands.
    ctx.confirmTimer = [&](QWidget*, qint64, int) {
        ++asked;
        return answer;
    };
    Window();
    // The number above the low 16 bits of the id ends up in the flag's upper four bits: 32 is
    // 0x20, and 16 further down gives 0x10. The parameter is the countdown in seconds.
    window->Command(cmd::MessageTimer + 32 * 65536, 300);  // nothing runs: no question
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(model.settings.spTimer, 300);
    EXPECT_EQ(model.settings.TimerFlag & 0xF0, 0x20);
    // The end is kept as a point on the clock's own seconds, 300 ahead of its present reading.
    EXPECT_EQ(model.settings.TimerEndSeconds(), model.clock.ClockSeconds + 300);

    window->Command(cmd::MessageTimer + 16 * 65536, 5);  // answered no: unchanged
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(model.settings.spTimer, 300);
    answer = true;
    // Zero seconds starts no new countdown but leaves a stop request in iTimer; the flag bits are
    // still taken over.
    window->Command(cmd::MessageTimer + 16 * 65536, 0);  // yes: stop request
    EXPECT_EQ(model.settings.iTimer, kTimerStopRequest);
    EXPECT_EQ(model.settings.TimerFlag & 0xF0, 0x10);
}

TEST_F(ClockWindowTest, ToolWindowsToggleAndGetThePaintsNotifications) {
    // A QPointer turns null when its widget is deleted, which is how the test sees the deletion
    // later on.
    QPointer<RecordingWindow> made;
    ctx.factories.calendar = [&](QWidget*) {
        auto* w = new RecordingWindow;
        // Closing is meant to delete the window, so nobody has to delete it by hand.
        w->setAttribute(Qt::WA_DeleteOnClose);
        made = w;
        return w;
    };
    Window();
    window->Command(cmd::Calendar, 0);
    ASSERT_TRUE(made);
    EXPECT_TRUE(made->isVisible());
    EXPECT_EQ(ctx.windows.calendar, made.data());
    // The open state is kept in the settings as well, and goes back to 0 when the window is
    // closed.
    EXPECT_EQ(model.settings.Calendar, 1);

    clock.local = civil::ToSeconds(2025, 3, 2, 0, 0, 0);  // the next day
    // From 10:00 on 1 March to 0:00 on 2 March both the second and the day differ from the last
    // paint, so one paint has to report both.
    window->PaintNow(false);
    Spin(50);
    // Searched for rather than compared as a list, since ticks during the wait may add further
    // commands.
    EXPECT_NE(std::find(made->got.begin(), made->got.end(), cmd::DayChanged), made->got.end());
    EXPECT_NE(std::find(made->got.begin(), made->got.end(), cmd::SecondChanged), made->got.end());

    // The same command again closes the window; the short run of the event loop lets the deferred
    // deletion happen.
    window->Command(cmd::Calendar, 0);
    Spin(20);
    EXPECT_FALSE(made);  // closed and deleted
    EXPECT_EQ(model.settings.Calendar, 0);
    window->Command(cmd::DayCalendar, 0);  // not built: nothing happens
    EXPECT_FALSE(ctx.windows.dayCalendar);
}

TEST_F(ClockWindowTest, MouseApproachFadesAndShiftKeepsTheClock) {
    model.settings.MouseHide = 1;
    // Bit 0 turns the translucency on; the other bits are left as they are.
    model.settings.LayerWindow |= 1;
    model.settings.LayerLevels[LayerWindowLevel] = 192;
    model.settings.LayerLevels[LayerWindowLevelMouseHide] = 64;
    Window();
    // 192 / 255 is about 0.75 and 64 / 255 about 0.25. The tolerance absorbs rounding to whole
    // levels, which are about 0.004 apart.
    EXPECT_NEAR(window->windowOpacity(), 192 / 255.0, 0.01);
    // The same point without Shift starts the fade below, so it is the key that holds it off here.
    Mouse(QEvent::MouseMove, {145, 130}, Qt::NoButton, Qt::NoButton, Qt::ShiftModifier);
    EXPECT_EQ(window->Fade().hiddenCounter, 0);
    Mouse(QEvent::MouseMove, {5, 5}, Qt::NoButton, Qt::NoButton);  // near the edge: outside the approach area
    EXPECT_EQ(window->Fade().hiddenCounter, 0);
    Mouse(QEvent::MouseMove, {145, 130}, Qt::NoButton, Qt::NoButton);
    // The counter is set by the move itself, while the opacity follows in steps from a timer;
    // hence the wait before the level is checked.
    EXPECT_EQ(window->Fade().hiddenCounter, 2);
    Spin(400);
    EXPECT_EQ(window->Fade().current, 64);
    EXPECT_NEAR(window->windowOpacity(), 64 / 255.0, 0.01);
}

TEST_F(ClockWindowTest, DroppedPicturesBecomeTheBackground) {
    TempProfile dir;
    QImage img(4, 4, QImage::Format_RGB32);
    img.fill(Qt::red);
    // The capital suffix checks that the kind of file is recognised whatever its case.
    const QString png = dir.File(QStringLiteral("bg.PNG"));
    ASSERT_TRUE(img.save(png, "PNG"));
    const QString text = dir.Write(QStringLiteral("notes.txt"), "x");
    Window();
    // A refused file returns false and leaves the background setting untouched.
    EXPECT_FALSE(window->TakeDroppedFile(text));
    EXPECT_EQ(model.settings.BackBitmap, 0);
    EXPECT_TRUE(window->TakeDroppedFile(png));
    EXPECT_EQ(model.settings.BackBitmap, 2);
    EXPECT_EQ(model.settings.BackBitmapFile, png);
}

TEST_F(ClockWindowTest, RebuildAfterASettingsFileAppliesAndSavesEverything) {
    Window();
    // Written straight into the model while the window is open, as loading a settings file would
    // do; nothing moves until the rebuild command.
    model.settings.xPosi = 400;
    model.settings.yPosi = 300;
    model.settings.xSize = 10;  // damaged: raised to the smallest window
    model.settings.Top = 1;
    model.settings.Date = 7;
    window->Command(cmd::Rebuild, 0);
    EXPECT_TRUE(window->isVisible());
    // The width 10 is raised to 25; the height was not changed and stays at 260.
    EXPECT_EQ(window->geometry(), QRect(400, 300, 25, 260));
    EXPECT_TRUE(window->windowFlags() & Qt::WindowStaysOnTopHint);
    std::uint32_t date = 0;
    EXPECT_TRUE(store->ReadDword(kProgramKey, QStringLiteral("Date"), date));  // a full save
    EXPECT_EQ(date, 7u);
}

TEST_F(ClockWindowTest, CloseSavesOnceAndNothingAfterAnUninstall) {
    model.settings.xPosi = 321;
    Window();
    bool finished = false;
    // The signal has to come during close(), as the flag is checked without running the event
    // loop.
    QObject::connect(window.get(), &ClockWindow::shutdownFinished, [&] { finished = true; });
    window->close();
    EXPECT_TRUE(finished);
    std::uint32_t x = 0;
    EXPECT_TRUE(store->ReadDword(kProgramKey, QStringLiteral("xPosi"), x));
    EXPECT_EQ(x, 321u);
    // The save clears the flag that allowed it, so a later closing step finds nothing more to do.
    // The second half starts with the flag already cleared.
    EXPECT_FALSE(model.run.SaveOnExit);

    auto fresh = MakeMemoryRegistry();
    Model other;
    other.run.SaveOnExit = false;  // as after an uninstall
    AppContext c2(other, clock);
    c2.store = fresh.get();
    {
        // The inner scope destroys the window before the store is looked at, so a write from its
        // destructor would be noticed too.
        ClockWindow w(c2);
        w.close();
    }
    // Not even an empty key may be left behind.
    EXPECT_FALSE(fresh->KeyExists(kProgramKey));
}

// Flicker word: movement on, frequency 3 ("頻繁"), the given range; the
// transparency dip only when asked for.
std::int32_t FlickerWord(int range, bool dip) { return 1 | (3 << 1) | (range << 8) | (dip ? 0x40 : 0); }

// With the movement flicker off the flicker counts no events; turned on (a
// settings change) it counts again from the next tick.
TEST_F(ClockWindowTest, FlickerCountsOnlyWithTheMovementFlicker) {
    model.settings.Flicker = 0x40;  // the dip alone does nothing without movement
    Window();
    EXPECT_FALSE(window->FlickerRunning());
    // No command tells the window of the change; the next tick has to notice it. 1100 ms is long
    // enough for a tick even at one a second.
    model.settings.Flicker = FlickerWord(0, true);
    Spin(1100);
    EXPECT_TRUE(window->FlickerRunning());
    model.settings.Flicker = 0;
    Spin(1100);
    EXPECT_FALSE(window->FlickerRunning());
}

// Once the start-up counts have run out, a resting clock ticks once a second,
// not twice; something that counts in ticks brings the half-second tick back.
TEST_F(ClockWindowTest, RestingClockTicksOnceASecond) {
    model.settings.Flicker = 0;
    // Past the start-up counts from the outset, so nothing counts in ticks and the slow pace
    // applies.
    model.run.StartTicks = 11;
    model.run.OpenCountdown = 0;
    int ticks = 0;
    // Serves as a tick counter. It is set back to 0 after the window is made, so the start-up
    // paint does not count.
    ctx.hooks.signalStep = [&](const civil::SystemTime&, std::int16_t&) { ++ticks; };
    Window();
    ticks = 0;
    Spin(3300);
    // About 3 ticks are due in 3.3 seconds at one a second and 6 or 7 at two, so the bounds tell
    // the paces apart and allow one tick either way.
    EXPECT_GE(ticks, 2);
    EXPECT_LE(ticks, 4);
    // The adjustment page open: the tick comes every half second again.
    model.clock.adjusting = 1;
    // The wait already under way was set for a whole second; let it run out before counting.
    Spin(1100);
    ticks = 0;
    Spin(3300);
    EXPECT_GE(ticks, 5);
}

TEST_F(ClockWindowTest, FlickerMovesWithinRangeAndTheHomePositionIsStored) {
    model.settings.Flicker = FlickerWord(0, false);  // "極狭い範囲": at most 2 pixels
    model.settings.xPosi = 700;
    model.settings.yPosi = 300;
    Window();
    ASSERT_EQ(window->pos(), QPoint(700, 300));
    int moves = 0;
    for (int i = 0; i < 400; ++i) {
        const QPoint before = window->pos();
        // The events are made by hand, so 400 of them take no real waiting.
        window->FlickerEvent(face::FlickerTimer::Step);
        // A move is made in two halves: the step may begin one and the second half completes it,
        // after which nothing may be pending.
        if (window->FlickerMovePending()) window->FlickerEvent(face::FlickerTimer::SecondHalf);
        EXPECT_FALSE(window->FlickerMovePending());
        if (window->pos() != before) ++moves;
        // Measured from the home position and not from the last place, so small moves cannot add
        // up to a drift.
        ASSERT_LE(std::abs(window->x() - 700), 2) << i;
        ASSERT_LE(std::abs(window->y() - 300), 2) << i;
        ASSERT_EQ(model.settings.xPosi, 700) << i;
        ASSERT_EQ(model.settings.yPosi, 300) << i;
    }
    // Without this a clock that never moves would pass the checks above.
    EXPECT_GT(moves, 20);

    // The real 50 ms timer makes a move's second half.
    for (int i = 0; i < 20 && !window->FlickerMovePending(); ++i) window->FlickerEvent(face::FlickerTimer::Step);
    ASSERT_TRUE(window->FlickerMovePending());
    // A reference, so the check after the wait reads the displacement as it is then.
    const auto& st = window->Flicker().State();
    Spin(150);
    EXPECT_FALSE(window->FlickerMovePending());
    EXPECT_EQ(window->pos(), QPoint(700 + st.DX, 300 + st.DY));

    // Saving while the clock is displaced stores the home position.
    while (window->Flicker().State().DX == 0 && window->Flicker().State().DY == 0)
        window->FlickerEvent(face::FlickerTimer::Step);
    // The close must start from a displaced clock, or storing the current place would pass as
    // well.
    ASSERT_NE(window->pos(), QPoint(700, 300));
    window->close();
    std::uint32_t x = 0, y = 0;
    EXPECT_TRUE(store->ReadDword(kProgramKey, QStringLiteral("xPosi"), x));
    EXPECT_TRUE(store->ReadDword(kProgramKey, QStringLiteral("yPosi"), y));
    EXPECT_EQ(x, 700u);
    EXPECT_EQ(y, 300u);
}

TEST_F(ClockWindowTest, AfterADragTheNewPlaceIsHome) {
    // Range 1 allows up to 8 pixels each way, as the bounds at the end check.
    model.settings.Flicker = FlickerWord(1, false);
    model.settings.xPosi = 500;
    model.settings.yPosi = 400;
    Window();
    while (window->Flicker().State().DX == 0) window->FlickerEvent(face::FlickerTimer::Step);
    const QPoint mid(145, 130);
    Mouse(QEvent::MouseButtonPress, mid, Qt::LeftButton, Qt::LeftButton);
    Mouse(QEvent::MouseMove, mid + QPoint(30, 20), Qt::NoButton, Qt::LeftButton);
    Mouse(QEvent::MouseButtonRelease, mid + QPoint(30, 20), Qt::LeftButton, Qt::NoButton);
    // Read from the window instead of worked out, because the mouse events are mapped through a
    // window that moves during the drag.
    const QPoint dropped = window->pos();
    // The displacement is taken into the new home; left standing, it would shift the clock by that
    // much from where it was dropped.
    EXPECT_EQ(window->Flicker().State().DX, 0);
    EXPECT_EQ(window->Flicker().State().DY, 0);
    EXPECT_EQ(QPoint(model.settings.xPosi, model.settings.yPosi), dropped);
    for (int i = 0; i < 200; ++i) {
        window->FlickerEvent(face::FlickerTimer::Step);
        if (window->FlickerMovePending()) window->FlickerEvent(face::FlickerTimer::SecondHalf);
        ASSERT_LE(std::abs(window->x() - dropped.x()), 8);
        ASSERT_LE(std::abs(window->y() - dropped.y()), 8);
    }
    EXPECT_EQ(QPoint(model.settings.xPosi, model.settings.yPosi), dropped);
}

TEST_F(ClockWindowTest, SizeStaysWithinTheWindowsLimits) {
    // A stored size past the largest face opens at the largest; an edge
    // dragged far out stops there too, and the whole window is painted.
    model.settings.xPosi = 0;
    model.settings.yPosi = 0;
    model.settings.xSize = 3000;
    model.settings.ySize = 2500;
    Window();
    // Each side is limited for itself: 3000 and 2500 both become 2000.
    EXPECT_EQ(window->size(), QSize(2000, 2000));
    window->resize(300, 200);
    // Two pixels inside the right edge of a window 300 wide and halfway down, so the drag changes
    // the width alone and the height stays 200.
    Mouse(QEvent::MouseButtonPress, {298, 100}, Qt::LeftButton, Qt::LeftButton);
    Mouse(QEvent::MouseMove, {4000, 100}, Qt::NoButton, Qt::LeftButton);
    Mouse(QEvent::MouseButtonRelease, {4000, 100}, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(window->size(), QSize(2000, 200));
    window->PaintNow(true);
    EXPECT_EQ(window->Painter().Image().size(), QSize(2000, 200));
}

TEST_F(ClockWindowTest, FlickerDipFadesButKeepsTheClockClickable) {
    model.settings.Flicker = FlickerWord(0, true);
    model.settings.LayerWindow |= 1;
    model.settings.LayerLevels[LayerWindowLevel] = 192;
    model.settings.LayerLevels[LayerWindowLevelMouseHide] = 64;
    Window();
    // Stops at the first dip; the bound keeps a flicker that never dips from hanging the test.
    for (int i = 0; i < 500 && window->Fade().hiddenCounter == 0; ++i) {
        window->FlickerEvent(face::FlickerTimer::Step);
        if (window->FlickerMovePending()) window->FlickerEvent(face::FlickerTimer::SecondHalf);
    }
    ASSERT_NE(window->Fade().hiddenCounter, 0) << "no dip in 500 flicker events";
    EXPECT_LE(window->Fade().hiddenCounter, 2);
    // While dipped no move is made.
    const QPoint at = window->pos();
    for (int i = 0; i < 50; ++i) window->FlickerEvent(face::FlickerTimer::Step);
    EXPECT_EQ(window->pos(), at);
    Spin(400);
    EXPECT_EQ(window->Fade().current, 64);
    // Asked of the native window, since that is where the click-through flag takes effect.
    EXPECT_FALSE(window->windowHandle()->flags() & Qt::WindowTransparentForInput);
    // The mouse approach, by contrast, lets clicks through.
    model.settings.MouseHide = 1;
    Mouse(QEvent::MouseMove, {145, 130}, Qt::NoButton, Qt::NoButton);
    EXPECT_TRUE(window->windowHandle()->flags() & Qt::WindowTransparentForInput);
}

}  // namespace

// The raise command (a second start, the tray's click) brings a clock faded
// away by the mouse approach back at once, clickable; the tooltip lists the
// rings put off by a snooze.
TEST_F(ClockWindowTest, RaiseBringsBackAFadedClockAndTheTooltipShowsPutOffRings) {
    model.settings.MouseHide = 1;
    model.settings.LayerWindow |= 1;
    model.settings.LayerLevels[LayerWindowLevel] = 192;
    model.settings.LayerLevels[LayerWindowLevelMouseHide] = 64;
    // Set before the window is made, so its tooltip can use it from the start.
    ctx.snoozeLines = [] { return std::vector<SnoozeLine>{{2, "スヌーズ中：午前7時40分", "x"}}; };
    Window();
    Mouse(QEvent::MouseMove, {145, 130}, Qt::NoButton, Qt::NoButton);
    Spin(400);
    // Fatal, because the raise proves nothing unless the clock has really faded first.
    ASSERT_EQ(window->Fade().current, 64);
    window->Command(cmd::RaiseAll, 0);
    EXPECT_EQ(window->Fade().hiddenCounter, 0);
    // No event loop runs between the command and this check, so the level must jump back and not
    // fade in.
    EXPECT_EQ(window->Fade().current, 192);
    EXPECT_NEAR(window->windowOpacity(), 192 / 255.0, 0.01);
    Spin(1200);  // the return rule of the next ticks leaves it as it is
    EXPECT_EQ(window->Fade().current, 192);
    EXPECT_TRUE(window->TooltipBody().contains(QStringLiteral("\nスヌーズ中：午前7時40分"))) << window->TooltipBody().toStdString();
}
