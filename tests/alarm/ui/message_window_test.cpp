/*
 * Tests the message window of alarms, timer and power questions: its buttons, menu, size, text,
 * results and snooze. The fixture keeps settings, alarms and timer, and hands them to each window
 * through one environment, so a test sets them up before it builds the window. Windows are built
 * directly when only their state matters, opened with OpenMessage when the result arrives later by
 * a signal, or run with ShowMessage, which returns the result itself. Placement and opacity are
 * plain functions and are tested without the fixture.
 */
#include "alarm/ui/message_window.h"
#include "../player_fakes.h"

#include <QComboBox>
#include <QScreen>

#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QElapsedTimer>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// The environment holds only pointers to the other members, so a window sees later changes to
// them, and the fixture must outlive the windows built from it.
struct MessageFixture : ::testing::Test {
    AppSettings settings;
    AlarmTable table;
    TimerValues timer;
    int open = 0;
    MessageWindowEnv env;

    void SetUp() override {
        settings.AnimateWindow = 0;  // no entrance or exit animation unless a test asks
        // One sort of action for each alarm: a sound file, a program and a restart. For an alarm,
        // the kind given to Record() is its number in this table; the timer and the power
        // questions use the msgkind values instead.
        table.Allocate(3);
        table.entries[0].File = "/music/wake.wav";
        table.entries[1].File = "/usr/bin/true.exe";
        table.entries[2].Action = AlarmActionRestart;
        env.settings = &settings;
        env.alarms = &table;
        env.timer = &timer;
        env.openCount = &open;
    }
    PendingMessage Record(int kind, const QString& text, std::int32_t style = 0x40000) {
        PendingMessage m;
        m.kind = static_cast<std::int16_t>(kind);
        m.style = style;
        m.title = "マルボリン・アラーム";
        m.text = text;
        return m;
    }
};

// Runs the event loop until `done` holds or the time is up.
template <class F>
bool WaitFor(F done, int ms = 5000) {
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

QStringList MenuTexts(QMenu* menu) {
    QStringList texts;
    for (QAction* a : menu->actions())
        if (!a->isSeparator()) texts << a->text();
    return texts;
}

}  // namespace

// Bottom right goes by the work area: 1860 - 15 - 300 = 1545 and 1080 - 15 - 120 = 945, less 2
// steps of 30 for two earlier windows. The centre goes by the whole screen: (1920 - 300) / 2 =
// 810, where the work area would give 780.
TEST(MessagePlacement, CentredOrBottomRightAndStacked) {
    const QRect screen(0, 0, 1920, 1080);
    const QRect work(0, 0, 1860, 1080);  // a panel on the right, 60 wide
    const QSize size(300, 120);
    // Bottom right keeps left of the panel; each earlier window moves it up one step.
    EXPECT_EQ(MessageWindowPosition(screen, work, size, 30, 0, true, {}), QPoint(1860 - 15 - 300, 1080 - 15 - 120));
    EXPECT_EQ(MessageWindowPosition(screen, work, size, 30, 2, true, {}), QPoint(1545, 945 - 60));
    // Centred on the screen, 30 up and left, then down and right by the offset, less the jitter.
    EXPECT_EQ(MessageWindowPosition(screen, work, size, 30, 0, false, {}), QPoint(810 - 30, 480 - 30));
    EXPECT_EQ(MessageWindowPosition(screen, work, size, 30, 1, false, QPoint(3, 7)), QPoint(780 + 30 - 3, 450 + 30 - 7));
}

TEST_F(MessageFixture, ButtonsFollowTheKind) {
    AlarmMessageWindow sound(Record(0, "午前7時00分 です。"), env, nullptr);
    EXPECT_TRUE(sound.ReplayVisible());
    EXPECT_TRUE(sound.StopVisible());
    // These windows are never shown, so isVisible() would be false for every button. isHidden()
    // tells whether the button itself was hidden.
    EXPECT_TRUE(sound.findChild<QPushButton*>("yes")->isHidden());

    AlarmMessageWindow program(Record(1, "x"), env, nullptr);
    EXPECT_FALSE(program.ReplayVisible());

    AlarmMessageWindow question(Record(2, "再起動しますか？", 0x40004), env, nullptr);
    EXPECT_FALSE(question.ReplayVisible());
    EXPECT_FALSE(question.StopVisible());
    EXPECT_FALSE(question.findChild<QPushButton*>("yes")->isHidden());
    EXPECT_FALSE(question.findChild<QPushButton*>("no")->isHidden());

    timer.TimerFile = "/music/end.mp3";
    AlarmMessageWindow timerMessage(Record(msgkind::Timer, "3分 過ぎました。"), env, nullptr);
    EXPECT_TRUE(timerMessage.ReplayVisible());
    EXPECT_EQ(open, 4);  // every window counts while it lives
}

TEST_F(MessageFixture, LeftEdgeIsTheWindowsBackground) {
    // Nothing but the message background lies left of the icon: no dark
    // column down the window's edge, with the default colours or others.
    for (const auto& [back, text] : {std::pair{SettingsColor{192, 192, 192}, SettingsColor{0, 0, 0}},
                                     std::pair{SettingsColor{255, 255, 224}, SettingsColor{32, 0, 96}}}) {
        settings.Colors[MesBackColor] = back;
        settings.Colors[MesTextColor] = text;
        AlarmMessageWindow w(Record(2, "コンピューターを再起動しますか？", 0x40004), env, nullptr);
        w.adjustSize();
        const QImage shot = w.grab().toImage();
        ASSERT_FALSE(shot.isNull());
        const QRgb wanted = qRgb(back.r, back.g, back.b);
        for (int x = 0; x < 8; ++x)
            for (int y = 0; y < shot.height(); ++y)
                ASSERT_EQ(shot.pixel(x, y) & 0xFFFFFF, wanted & 0xFFFFFF) << "column " << x << ", row " << y;
    }
}

TEST_F(MessageFixture, MenusOfAlarmsTimerAndPowerQuestions) {
    AlarmMessageWindow alarm(Record(0, "x"), env, nullptr);
    std::unique_ptr<QMenu> menu(alarm.BuildMenu());
    EXPECT_EQ(MenuTexts(menu.get()),
              QStringList({"再生(&P)", "停止(&O)", "アラームの設定(&M)...", "手前に表示(&T)", "閉じる(&C)"}));
    EXPECT_TRUE(menu->actions()[0]->isEnabled());   // no player: replay
    EXPECT_FALSE(menu->actions()[1]->isEnabled());  // nothing to stop
    // Counts separators, which MenuTexts leaves out: 「手前に表示」 is the fourth text but action 4, as a
    // separator stands before it.
    EXPECT_TRUE(menu->actions()[4]->isChecked());   // topmost

    bool modal = true;
    env.modalDialogOpen = &modal;
    AlarmMessageWindow timerMessage(Record(msgkind::Timer, "x"), env, nullptr);
    menu.reset(timerMessage.BuildMenu());
    EXPECT_EQ(menu->actions()[2]->text(), "タイマーの設定(&M)...");
    EXPECT_FALSE(menu->actions()[2]->isEnabled());  // a modal dialog is open

    AlarmMessageWindow power(Record(msgkind::PowerQuestion + 2, "x", 0x50004), env, nullptr);
    menu.reset(power.BuildMenu());
    EXPECT_EQ(MenuTexts(menu.get()), QStringList({"手前に表示(&T)", "閉じる(&C)"}));
}

TEST_F(MessageFixture, LongFirstLineWidensShortKeepsTemplate) {
    AlarmMessageWindow shortOne(Record(0, "短い"), env, nullptr);
    AlarmMessageWindow longOne(Record(0, QString(80, u'長') + "\n二行目"), env, nullptr);
    EXPECT_GE(shortOne.width(), 240);
    EXPECT_LT(shortOne.width(), 400);
    EXPECT_GT(longOne.width(), shortOne.width() + 200);  // up to the share of the screen a window may take
}

TEST_F(MessageFixture, AutoCloseAndButtonsReturnTheirResults) {
    // Auto-close ends like "×" (1), with the fade-out when one is set.
    settings.AnimateWindow = 0x20 | 0x1000;
    settings.AnimateWindowTime2 = 200;
    PendingMessage m = Record(0, "x");
    m.autoClose = 1;
    AlarmMessageWindow* w = OpenMessage(m, env, nullptr);
    // -1 marks a window that has not ended; the results expected in these tests are all positive.
    int result = -1;
    QObject::connect(w, &QDialog::finished, [&](int r) { result = r; });
    ASSERT_TRUE(WaitFor([&] { return result != -1; }));
    EXPECT_EQ(result, 1);

    settings.AnimateWindow = 0;
    // ShowMessage returns only after an answer, so the click is queued beforehand and runs inside
    // its event loop. The window is looked up among the visible top-level ones, since the call
    // gives no pointer to it.
    QTimer::singleShot(50, [] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* yes = top->findChild<QPushButton*>("yes"); yes && top->isVisible()) yes->click();
    });
    EXPECT_EQ(ShowMessage(nullptr, "コンピューターを再起動しますか？", "マルボリン", 0x50004, msgkind::PowerQuestion + 2, 0, env), 6);
    QTimer::singleShot(50, [] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* w = qobject_cast<AlarmMessageWindow*>(top); w && w->isVisible()) w->close();
    });
    // Closing a question without an answer gives 2, apart from the 6 of the yes button, so a
    // caller can tell a refusal from consent.
    EXPECT_EQ(ShowMessage(nullptr, "x", "マルボリン", 0x50004, msgkind::PowerQuestion, 0, env), 2);
}

TEST_F(MessageFixture, TimerMessageClosingStopsTheTimer) {
    int stops = 0;
    env.stopTimer = [&] { ++stops; };
    AlarmMessageWindow w(Record(msgkind::Timer, "3分 過ぎました。"), env, nullptr);
    w.show();
    w.Command(1, 0);
    EXPECT_EQ(stops, 1);
    EXPECT_FALSE(w.isVisible());
}

TEST_F(MessageFixture, CopyPutsTitleAndTextOnTheClipboard) {
    AlarmMessageWindow w(Record(0, "午前7時00分 です。\r\n起きて"), env, nullptr);
    QKeyEvent copy(QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier);
    QApplication::sendEvent(&w, &copy);
    // The clipboard text is the title, a line break and the message, with "\r\n" turned into "\n".
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "マルボリン・アラーム\n午前7時00分 です。\n起きて");
}

TEST_F(MessageFixture, CloseFromTheProgramIsTakenAtOnce) {
    // The clock's quit closes every window; a fading message must not hold it back.
    settings.AnimateWindow = 0x20 | 0x1000;
    AlarmMessageWindow* w = OpenMessage(Record(0, "x"), env, nullptr);
    // No events are processed between opening and these checks, so a close that waited for the
    // fade-out to run would still be visible here.
    EXPECT_TRUE(w->close());
    EXPECT_FALSE(w->isVisible());
}

// The snooze: offered for a ringing sound or CD alarm only; it stops the
// sound, puts the ring off by the chooser's minutes (typed ones too) and
// ends the window with its own result.
TEST_F(MessageFixture, SnoozeOfARingingAlarm) {
    std::vector<std::pair<int, int>> snoozed;
    env.snooze = [&](int kind, int minutes) { snoozed.push_back({kind, minutes}); };
    // Makes alarm 1 a CD alarm in place of a program, so that kind 1 below is one that can be
    // snoozed.
    table.entries[1].Action = AlarmActionCdAudio;
    struct Case {
        int kind;
        std::int32_t style;
        bool offered;
    };
    const Case cases[] = {{0, 0x40000, true}, {1, 0x40000, true}, {2, 0x40004, false},
                          {msgkind::Timer, 0x40000, false}, {msgkind::PowerQuestion, 0x50004, false}};
    for (const Case& c : cases) {
        AlarmMessageWindow w(Record(c.kind, "x", c.style), env, nullptr);
        EXPECT_EQ(w.SnoozeOffered(), c.offered) << c.kind;
    }

    FakeMediaPlayer media;
    env.media = &media;
    settings.SnoozeMinutes = 15;
    // The leading number of the typed text counts, so "30分" gives 30. With nothing typed the
    // chooser keeps the 15 of the settings, and "0", which would put off nothing, falls back to
    // the same 15.
    for (const auto& [typed, minutes] : {std::pair{QString(), 15}, std::pair{QStringLiteral("7"), 7},
                                         std::pair{QStringLiteral("30分"), 30}, std::pair{QStringLiteral("0"), 15}}) {
        snoozed.clear();
        AlarmMessageWindow* w = OpenMessage(Record(0, "x"), env, nullptr);
        // Set by hand once the window is open, so that the snooze has a playing sound to stop.
        media.active[0] = true;
        int result = -1;
        QObject::connect(w, &QDialog::finished, [&](int r) { result = r; });
        if (!typed.isEmpty()) w->findChild<QComboBox*>("snoozeMinutes")->setEditText(typed);
        w->findChild<QPushButton*>("snooze")->click();
        ASSERT_TRUE(WaitFor([&] { return result != -1; }));
        EXPECT_EQ(result, kSnoozedResult);
        EXPECT_EQ(snoozed, (std::vector<std::pair<int, int>>{{0, minutes}})) << typed.toStdString();
        EXPECT_FALSE(media.IsActive(0));  // the sound stopped
    }
}

TEST_F(MessageFixture, EscAndEnterClose) {
    // Esc gives 2, the same as closing a question unanswered; both Enter keys give 1, the result
    // of an ordinary close.
    for (const auto& [key, result] : {std::pair{Qt::Key_Escape, 2}, std::pair{Qt::Key_Return, 1}, std::pair{Qt::Key_Enter, 1}}) {
        AlarmMessageWindow* w = OpenMessage(Record(0, "x"), env, nullptr);
        int got = -1;
        QObject::connect(w, &QDialog::finished, [&](int r) { got = r; });
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(w, &press);
        ASSERT_TRUE(WaitFor([&] { return got != -1; }));
        EXPECT_EQ(got, result) << key;
    }
    // The window takes the keyboard once it is clicked.
    AlarmMessageWindow w(Record(0, "x"), env, nullptr);
    // Two separate rules: the window may take the focus, yet showing it does not pull the focus
    // away from the work in hand.
    EXPECT_FALSE(w.windowFlags() & Qt::WindowDoesNotAcceptFocus);
    EXPECT_TRUE(w.testAttribute(Qt::WA_ShowWithoutActivating));
}

// A long line wraps within the work area, and every character of it is shown.
TEST_F(MessageFixture, LongLinesWrapWithinTheWorkArea) {
    // 120 characters, then 36 letters and digits three times (108), then 17 more: 245 without a
    // space or break, so the wrapping cannot rely on word ends.
    const QString line = QString(120, u'長') + QStringLiteral("abcdefghijklmnopqrstuvwxyz0123456789").repeated(3) +
                         QString(17, u'末');
    ASSERT_EQ(line.size(), 245);
    AlarmMessageWindow w(Record(0, line), env, nullptr);
    const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_LE(w.width(), work.width());
    EXPECT_LE(w.height(), work.height());
    const QLabel* text = w.findChild<QLabel*>("text");
    // Wrapping may add line breaks and nothing else: with them removed, the label must give back
    // the whole line, with no character cut or replaced.
    EXPECT_EQ(QString(text->text()).remove(u'\n'), line);
    for (const QString& shown : text->text().split(u'\n'))
        EXPECT_LE(text->fontMetrics().horizontalAdvance(shown), text->width()) << shown.toStdString();

    // Copying gives the message as it was, without the breaks.
    QKeyEvent copy(QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier);
    QApplication::sendEvent(&w, &copy);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "マルボリン・アラーム\n" + line);

    QFont f;
    f.setPixelSize(15);
    // Lines that fit stay as they are, and the message's own breaks, the empty line among them,
    // are kept.
    EXPECT_EQ(WrapMessageText(QStringLiteral("短い\n\n二行"), f, 400), QStringLiteral("短い\n\n二行"));
}

TEST(MessageOpacity, OpaqueUnlessTheMessageHasAnOpacityOfItsOwn) {
    struct Case {
        std::int32_t layerWindow;
        std::int16_t level;
        int alpha;
    };
    const AppSettings shipped;
    // The level is used directly as the alpha, so 128 gives 128, but only while bit 0x10 of
    // LayerWindow is set. With that bit cleared the same level is ignored and the window is opaque
    // at 255.
    const Case cases[] = {
        {shipped.LayerWindow, shipped.LayerLevels[LayerWindowLevelMes], 255},  // nothing set: opaque
        {shipped.LayerWindow, 128, 128},                                       // its own opacity
        {shipped.LayerWindow & ~0x10, 128, 255},                               // its translucency off
    };
    for (const Case& c : cases) {
        AppSettings s;
        s.LayerWindow = c.layerWindow;
        s.LayerLevels[LayerWindowLevelMes] = c.level;
        EXPECT_EQ(MessageWindowAlpha(s), c.alpha) << c.layerWindow << " " << c.level;
    }
}
