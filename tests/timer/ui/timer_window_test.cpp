/*
 * Drives the timer window without waiting for time to pass: a test writes the countdown's
 * remaining seconds into the settings, sends the window a command, and reads back its text, bar,
 * look and tooltip. Each window is built from an env that points at the fixture's settings and
 * state, so what a command changes there can be checked directly. The menu and layout tests go the
 * same way, through commands and a resize rather than real mouse input.
 */
#include "timer/ui/timer_window.h"

#include <QMenu>
#include <QProgressBar>
#include <gtest/gtest.h>

namespace {

struct TimerWindowFixture : ::testing::Test {
    AppSettings s;
    TimerState state;
    TimerWindowEnv env;
    const std::int64_t t0 = 1'800'000'000;

    void SetUp() override {
        s.JisFont = 0;
        s.TimerFlag = timerflag::UnitMinutes;
        // 180 seconds is the whole that the tests count against: 03:00 as text, 180 as the bar's
        // maximum, 3分 in the tooltip title.
        StartTimer(state, s, [&] { return t0; }, 180, timerflag::UnitMinutes, {});
        env.settings = &s;
        env.state = &state;
    }
    // iTimer holds the seconds left, not those passed, so At(179) is one second into the
    // countdown. It is set before the command because the refresh reads it.
    void At(std::uint32_t remaining, TimerWindow& w) {
        s.iTimer = remaining;
        w.Command(1001, 0);
    }
};

QStringList MenuTexts(QMenu* menu) {
    QStringList texts;
    for (QAction* a : menu->actions())
        if (!a->isSeparator()) texts << a->text() + (a->isChecked() ? "*" : "");
    return texts;
}

}  // namespace

TEST_F(TimerWindowFixture, CountsUpOrDownWithTheBar) {
    TimerWindow w(env);
    EXPECT_EQ(w.TimeText(), "00:00");
    EXPECT_EQ(w.BarMaximum(), 180);
    At(179, w);
    EXPECT_EQ(w.TimeText(), "00:01");
    EXPECT_EQ(w.BarValue(), 1);
    At(0, w);
    EXPECT_EQ(w.TimeText(), "03:00");

    // iTimer is still 0 here, so switching the direction alone turns 03:00 into 00:00, with no
    // refresh in between.
    w.Command(103, 0);  // count down
    EXPECT_EQ(w.TimeText(), "00:00");
    At(180, w);
    EXPECT_EQ(w.TimeText(), "03:00");
    EXPECT_EQ(w.BarValue(), 180);

    s.JisFont = 1;
    At(59, w);
    EXPECT_EQ(w.TimeText(), " 0分59秒");
}

TEST_F(TimerWindowFixture, LooksAndTooltip) {
    TimerWindow w(env);
    EXPECT_EQ(w.Look(), TimerLook::Normal);
    EXPECT_EQ(w.TipTitle(), "マルボリン タイマー <3分>");
    EXPECT_TRUE(w.TipText().startsWith("開始時間 "));
    // 11 and 10 seconds left are the two sides of the step from the normal to the warning look.
    At(11, w);
    EXPECT_EQ(w.Look(), TimerLook::Normal);
    At(10, w);
    EXPECT_EQ(w.Look(), TimerLook::Warning);
    EXPECT_EQ(w.palette().color(QPalette::Window).red(), s.Colors[TimWinColorS].r & 0xFF);
    At(0, w);
    EXPECT_EQ(w.Look(), TimerLook::Ended);
    // After the end action the window stays and keeps the ended look.
    At(timerstate::Ended, w);
    EXPECT_EQ(w.Look(), TimerLook::Ended);
    // Ended is a marker in iTimer, not a number of seconds; the text has to stay at the full 180
    // seconds.
    EXPECT_EQ(w.TimeText(), "03:00");
}

TEST_F(TimerWindowFixture, ANewCountdownIsShownInItsOwnUnits) {
    s.JisFont = 1;
    const auto yes = [](std::int64_t, std::int32_t) { return true; };
    StartTimer(state, s, [&] { return t0; }, 86400, timerflag::UnitDays, yes);
    TimerWindow w(env);
    // 99 seconds have passed, which is 1分39秒; the larger units are written out even while they are
    // zero.
    At(86400 - 99, w);
    EXPECT_EQ(w.TimeText(), "0日 0時間 1分39秒");
    struct Case {
        std::uint32_t left;  // what the first refresh of the new countdown finds
        const char* text;
    };
    // Running, or already run out when its first refresh comes.
    for (const Case& c : {Case{60, " 0分 0秒"}, Case{timerstate::Ended, " 1分 0秒"}}) {
        StartTimer(state, s, [&] { return t0; }, 60, timerflag::UnitMinutes, yes);
        // The window is the one that showed the day-long countdown, so units, bar maximum and
        // tooltip must all change with this refresh.
        At(c.left, w);
        EXPECT_EQ(w.TimeText(), c.text) << c.left;
        EXPECT_EQ(w.BarMaximum(), 60) << c.left;
        EXPECT_EQ(w.TipTitle(), "マルボリン タイマー <1分>") << c.left;
        // Back to the long countdown for the next case.
        StartTimer(state, s, [&] { return t0; }, 86400, timerflag::UnitDays, yes);
        At(86400 - 99, w);
    }
    EXPECT_EQ(w.Look(), TimerLook::Normal);
}

TEST_F(TimerWindowFixture, MenuTogglesOptionsAndStopCloses) {
    s.TimerFlag |= timerflag::Topmost | timerflag::CountDown;
    auto* w = new TimerWindow(env);
    std::unique_ptr<QMenu> menu(w->BuildMenu());
    // The star marks a ticked item. The frame item reads the other way round from its flag: it is
    // ticked while NoSizingFrame is clear, and command 115 then sets that flag.
    EXPECT_EQ(MenuTexts(menu.get()),
              QStringList({"タイマーの設定(&S)...", "減算表示(&D)*", "常に手前に表示(&T)*", "マウスを近づけると消す(&H)",
                           "サイズ変更枠(&S)*", "タイマー停止(&X)"}));
    w->Command(102, 0);
    w->Command(115, 0);
    EXPECT_TRUE(s.TimerFlag & timerflag::MouseHide);
    EXPECT_TRUE(s.TimerFlag & timerflag::NoSizingFrame);
    int posted = 0;
    env.postToMain = [&](int c) { posted = c; };
    delete w;

    // Built only after postToMain is set, so that this window has the callback.
    w = new TimerWindow(env);
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
    w->resize(320, 100);
    w->Command(7, 0);
    EXPECT_EQ(posted, 7);
    // Last use of w: with WA_DeleteOnClose a close deletes the window, so only the settings are
    // looked at afterwards.
    w->Command(1, 0);  // "タイマー停止(&X)": stop request, geometry kept
    EXPECT_EQ(s.iTimer, timerstate::StopRequested);
    EXPECT_EQ(s.xTmSize, 320);
    EXPECT_EQ(s.yTmSize, 100);
}

TEST_F(TimerWindowFixture, TextAndBarFollowTheLayout) {
    TimerWindow w(env);
    w.show();
    w.resize(305, 86);
    const TimerLayout l = LayoutTimerWindow(305, 86);
    const QProgressBar* bar = w.findChild<QProgressBar*>("progress");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->geometry(), QRect(l.bar.x, l.bar.y, l.bar.w, l.bar.h));
}
