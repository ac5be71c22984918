#include "timer/timer_state.h"
#include "timer/timer_text.h"

#include <algorithm>
#include <gtest/gtest.h>

using namespace timerstate;

namespace {

// Opening and closing keep the window flag up to date, and the step learns from it whether a
// window exists. Without that, each paint would see no window. The log keeps the order of the
// calls, which the tests compare exactly.
class RecordingHost : public TimerHost {
public:
    bool window = false;
    std::vector<std::string> log;
    bool TimerWindowExists() const override { return window; }
    void OpenTimerWindow(bool topmost) override {
        window = true;
        log.push_back(topmost ? "open topmost" : "open");
    }
    void CloseTimerWindow() override {
        window = false;
        log.push_back("close");
    }
    void RefreshTimerWindow(bool now) override { log.push_back(now ? "refresh now" : "refresh"); }
    void WakeScreenSaver() override { log.push_back("wake"); }
    void PlayTimerFile() override { log.push_back("play"); }
    void PostTimerMessage() override { log.push_back("message"); }
};

struct TimerFixture : ::testing::Test {
    TimerState state;
    AppSettings s;
    TimerValues values;
    RecordingHost host;
    const std::int64_t t0 = 1'800'000'000;

    // One paint at clock time t: the step, then the end action (as the paint does).
    void Paint(std::int64_t t, bool secondChanged = true) {
        // The step comes first because it brings the remaining time up to date, and the end action
        // goes by the result. Hence "refresh now" is logged before "wake".
        TimerStep(state, s, t, secondChanged, host);
        TimerEndAction(state, s, values, host);
    }
};

}  // namespace

TEST_F(TimerFixture, RunsDownEndsOnceAndStops) {
    ASSERT_TRUE(StartTimer(state, s, [&] { return t0; }, 90, timerflag::UnitSeconds, {}));
    EXPECT_EQ(s.TimerFlag & timerflag::UnitMask, timerflag::UnitSeconds);
    EXPECT_EQ(s.TimerFlag & 0xF, 5);  // the other options stay
    Paint(t0);
    EXPECT_EQ(host.log, (std::vector<std::string>{"open topmost"}));  // TimerFlag 5 has 0x1
    Paint(t0 + 30);
    EXPECT_EQ(s.iTimer, 60u);
    Paint(t0 + 30, false);  // same second: no refresh
    EXPECT_EQ(host.log.size(), 2u);

    host.log.clear();
    Paint(t0 + 95);  // the paint after the end: refreshed at once, then the end action
    EXPECT_EQ(host.log, (std::vector<std::string>{"refresh now", "wake", "play", "message"}));
    EXPECT_EQ(s.iTimer, Ended);
    EXPECT_EQ(state.message.kind, 31000);
    EXPECT_EQ(state.message.text, "90秒 過ぎました。");
    EXPECT_EQ(state.message.title, "マルボリン・タイマー");

    host.log.clear();
    Paint(t0 + 96);  // ended: the window stays and is refreshed, no second end action
    EXPECT_EQ(host.log, (std::vector<std::string>{"refresh"}));

    host.log.clear();
    RequestStop(s);
    Paint(t0 + 97);
    EXPECT_EQ(host.log, (std::vector<std::string>{"close"}));
    EXPECT_EQ(s.iTimer, Idle);
}

TEST_F(TimerFixture, NoMessageOptionStillPlays) {
    values.TimerMBox = 1;
    s.TimerFlag &= ~timerflag::Topmost;
    StartTimer(state, s, [&] { return t0; }, 60, timerflag::UnitMinutes, {});
    Paint(t0 + 61);
    EXPECT_EQ(host.log, (std::vector<std::string>{"open", "wake", "play"}));
}

TEST_F(TimerFixture, ResumesAfterRestartFromTheStoredEnd) {
    // A 30-minute countdown, restarted 10 minutes in: 20 minutes remain.
    StartTimer(state, s, [&] { return t0; }, 1800, timerflag::UnitMinutes, {});
    AppSettings stored = s;
    TimerState fresh;
    TimerStep(fresh, stored, t0 + 600, true, host);
    EXPECT_EQ(stored.iTimer, 1200u);

    // Restarted after the end: the first paint ends it.
    AppSettings late = s;
    host.log.clear();
    TimerStep(fresh, late, t0 + 4000, true, host);
    EXPECT_TRUE(TimerEndAction(fresh, late, values, host));
    EXPECT_EQ(fresh.message.text, "30分 過ぎました。");

    // A command-line request before the first paint leaves the end to the paint.
    AppSettings cmd;
    cmd.iTimer = 300;
    cmd.spTimer = 300;
    TimerStep(fresh, cmd, t0, true, host);
    EXPECT_EQ(cmd.TimerEndSeconds(), t0 + 300);
}

TEST_F(TimerFixture, UnknownStoredStatesAreIdle) {
    // The first value is one above the longest count of 90000000. None of the four is a known
    // state, so they must turn into Idle without any call to the host, and a damaged setting opens
    // no window.
    for (std::uint32_t v : {90000001u, 0x70000000u, 0x70000004u, 0x7FFFFFFFu}) {
        s.iTimer = v;
        host.log.clear();
        Paint(t0);
        EXPECT_EQ(s.iTimer, Idle) << v;
        EXPECT_TRUE(host.log.empty()) << v;
    }
}

TEST_F(TimerFixture, TheEndTimeCountsFromTheAnswer) {
    // A question left open for a minute: the new countdown still runs its
    // whole length from the moment it was answered, for both ways in.
    for (const bool fromCommandLine : {false, true}) {
        StartTimer(state, s, [&] { return t0; }, 300, timerflag::UnitMinutes, {});
        std::int64_t now = t0 + 10;
        const auto slowYes = [&](std::int64_t, std::int32_t) {
            now += 60;
            return true;
        };
        const auto clock = [&] { return now; };
        ASSERT_TRUE(fromCommandLine ? MessageTimerCommand(state, s, clock, 60, timerflag::UnitMinutes, slowYes)
                                    : StartTimer(state, s, clock, 60, timerflag::UnitMinutes, slowYes));
        EXPECT_EQ(s.TimerEndSeconds(), t0 + 130) << fromCommandLine;
        Paint(now);
        EXPECT_EQ(s.iTimer, 60u) << fromCommandLine;
        EXPECT_EQ(std::count(host.log.begin(), host.log.end(), "message"), 0) << fromCommandLine;
        host.log.clear();
    }
}

TEST_F(TimerFixture, ReplacingARunningCountdownAsksFirst) {
    StartTimer(state, s, [&] { return t0; }, 300, timerflag::UnitMinutes, {});
    std::vector<QString> asked;
    auto answer = [&](bool yes) {
        return [&, yes](std::int64_t sec, std::int32_t unit) {
            asked.push_back(ConfirmTimerText(unit, sec));
            return yes;
        };
    };
    EXPECT_FALSE(StartTimer(state, s, [&] { return t0 + 10; }, 180, timerflag::UnitMinutes, answer(false)));
    EXPECT_EQ(s.spTimer, 300);
    EXPECT_EQ(asked.back(), "タイマーが既に起動しています。\n3分タイマーを起動しますか？");
    EXPECT_TRUE(StartTimer(state, s, [&] { return t0 + 10; }, 180, timerflag::UnitMinutes, answer(true)));
    EXPECT_EQ(s.TimerEndSeconds(), t0 + 190);
    EXPECT_EQ(state.windowInitialisedFor, -1);

    // The command-line request: 0 stops, after asking.
    EXPECT_TRUE(MessageTimerCommand(state, s, [&] { return t0 + 20; }, 0, 0, answer(true)));
    EXPECT_EQ(asked.back(), "タイマーを停止しますか？");
    EXPECT_EQ(s.iTimer, StopRequested);
    // Idle: no question; 5 seconds in seconds.
    s.iTimer = Idle;
    const std::size_t questions = asked.size();
    EXPECT_TRUE(MessageTimerCommand(state, s, [&] { return t0; }, 5, timerflag::UnitSeconds, answer(false)));
    EXPECT_EQ(asked.size(), questions);
    EXPECT_EQ(s.iTimer, 5u);
    EXPECT_EQ(s.TimerFlag & timerflag::UnitMask, timerflag::UnitSeconds);
    EXPECT_FALSE(MessageTimerCommand(state, s, [&] { return t0; }, 90000001, timerflag::UnitSeconds, answer(true)));
}
