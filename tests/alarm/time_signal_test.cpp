// The chime patterns of the time signal, driven the way the clock's paint
// drives them (two paints a second), and the event sounds.
#include "alarm/event_sounds.h"
#include "alarm/time_signal.h"
#include "platform/ui/fake_platform_services.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

const QString kA = QStringLiteral("/sounds/a.wav");
const QString kB = QStringLiteral("/sounds/b.wav");

SignalSettings Signal(int pattern, int half = 0, int on = 1) {
    SignalSettings s;
    s.SignalON = std::int16_t(on);
    s.SignalN = std::int16_t(pattern);
    s.SignalON30 = std::int16_t(half);
    s.SignalWAV = kA;
    s.SignalWAV3 = kB;
    return s;
}

std::string Stamp(std::int64_t t) {
    const civil::SystemTime st = civil::FromSeconds(t);
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", st.wHour, st.wMinute, st.wSecond);
    return buf;
}

// Runs the clock from hh:mm:ss for `seconds` seconds, two paints a second as
// the main window does (the second paint of a second sees no change), and
// returns "hh:mm:ss A" / "hh:mm:ss B" for every sound played. Seconds listed
// in `skipped` get no paint at all (a busy computer).
struct SignalRun {
    std::vector<std::string> sounds;
    std::vector<std::string> quietFrom;  // seconds at whose end the alarm gate was open
};

SignalRun Simulate(const SignalSettings& signal, int h, int m, int s, int seconds,
             std::vector<std::string> skipped = {}, std::int16_t adjusting = 0) {
    FakeSoundPlayer player;
    TimeSignal ts(signal, player);
    SignalRun run;
    const std::int64_t start = civil::ToSeconds(2025, 4, 1, h, m, s);
    for (std::int64_t t = start; t < start + seconds; ++t) {
        if (std::find(skipped.begin(), skipped.end(), Stamp(t)) != skipped.end()) continue;
        const civil::SystemTime now = civil::FromSeconds(t);
        for (int paint = 0; paint < 2; ++paint) {
            const std::size_t before = player.calls.size();
            ts.Step(now, adjusting);
            if (paint == 0) ts.Play();
            for (std::size_t i = before; i < player.calls.size(); ++i)
                run.sounds.push_back(Stamp(t) + (player.calls[i].file == kA ? " A" : " B"));
        }
        if (ts.Quiet()) run.quietFrom.push_back(Stamp(t));
    }
    return run;
}

using Sounds = std::vector<std::string>;

struct PatternCase {
    const char* name;
    SignalSettings signal;
    int h, m, s, seconds;
    Sounds expected;
};

TEST(TimeSignal, PatternsPlayTheirSoundsAtTheirSeconds) {
    const PatternCase cases[] = {
        {"once", Signal(0), 14, 59, 50, 30, {"15:00:00 A"}},
        {"hour count", Signal(1), 14, 59, 50, 30, {"15:00:00 A", "15:00:01 A", "15:00:02 A"}},
        {"hour count with gaps", Signal(2), 14, 59, 50, 30, {"15:00:00 A", "15:00:02 A", "15:00:04 A"}},
        {"three seconds before, BBBA", Signal(3), 14, 59, 50, 30,
         {"14:59:56 B", "14:59:57 B", "14:59:58 B", "14:59:59 B", "15:00:00 A"}},
        {"three seconds before, A", Signal(4), 14, 59, 50, 30, {"14:59:57 A"}},
        {"half hour B", Signal(3, 1), 14, 29, 50, 30, {"14:30:00 B"}},
        {"half hour B of pattern 4 comes early", Signal(4, 1), 14, 29, 50, 30, {"14:29:57 B"}},
        {"no half hour B without the half-hour switch", Signal(1), 14, 29, 50, 30, {}},
        {"signal off silences the half hour too", Signal(1, 1, 0), 14, 29, 50, 30, {}},
        {"signal off silences the hour", Signal(1, 1, 0), 14, 59, 50, 30, {}},
        {"not at other minutes", Signal(3, 1), 15, 10, 0, 120, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Simulate(c.signal, c.h, c.m, c.s, c.seconds).sounds, c.expected);
    }
}

TEST(TimeSignal, MidnightAndNoonStrikeTwelve) {
    for (int hour : {0, 12}) {
        SCOPED_TRACE(hour);
        const SignalRun plain = Simulate(Signal(1), (hour + 23) % 24, 59, 59, 40);
        ASSERT_EQ(plain.sounds.size(), 12u);
        EXPECT_EQ(plain.sounds.back().substr(6, 2), "11");  // one per second, 00..11
        const SignalRun gaps = Simulate(Signal(2), (hour + 23) % 24, 59, 59, 40);
        ASSERT_EQ(gaps.sounds.size(), 12u);
        EXPECT_EQ(gaps.sounds.back().substr(6, 2), "22");   // every other second, 00..22
    }
    // One o'clock strikes once.
    EXPECT_EQ(Simulate(Signal(1), 0, 59, 59, 10).sounds, Sounds{"01:00:00 A"});
}

TEST(TimeSignal, ASkippedSecondZeroPlaysNoSignalForThatHour) {
    EXPECT_EQ(Simulate(Signal(1), 14, 59, 50, 30, {"15:00:00"}).sounds, Sounds{});
    // Pattern 3 loses only the sounds of the seconds it missed.
    EXPECT_EQ(Simulate(Signal(3), 14, 59, 50, 30, {"14:59:57", "15:00:00"}).sounds,
              (Sounds{"14:59:56 B", "14:59:58 B", "14:59:59 B"}));
}

TEST(TimeSignal, AlarmGateWaitsForBothCountersToRunDown) {
    // From start-up the counters need three seconds to reach -3.
    const SignalRun startup = Simulate(Signal(0), 10, 0, 10, 5);
    EXPECT_EQ(startup.quietFrom.front(), "10:00:12");
    // Pattern 1 at three o'clock: A at :00 :01 :02, then the counters run
    // down; the alarm check may run from the end of :05 on, not before.
    const SignalRun three = Simulate(Signal(1), 2, 59, 50, 20);
    const Sounds& q = three.quietFrom;
    EXPECT_EQ(std::find(q.begin(), q.end(), "03:00:00"), q.end());
    EXPECT_EQ(std::find(q.begin(), q.end(), "03:00:04"), q.end());
    EXPECT_NE(std::find(q.begin(), q.end(), "03:00:05"), q.end());
    // Pattern 3: B from 59:56 holds the check, through the A at the hour.
    const SignalRun bbba = Simulate(Signal(3), 14, 59, 50, 20);
    EXPECT_NE(std::find(bbba.quietFrom.begin(), bbba.quietFrom.end(), "14:59:55"), bbba.quietFrom.end());
    for (const char* held : {"14:59:56", "14:59:59", "15:00:02"})
        EXPECT_EQ(std::find(bbba.quietFrom.begin(), bbba.quietFrom.end(), held), bbba.quietFrom.end()) << held;
}

TEST(TimeSignal, AdjustmentPageHoldsTheSignalSilentAndTheGateShut) {
    // The page is open across the hour: nothing sounds, and the alarm check
    // stays shut because the counters are held at 0.
    const SignalRun held = Simulate(Signal(1), 14, 59, 50, 30, {}, /*adjusting=*/1);
    EXPECT_EQ(held.sounds, Sounds{});
    EXPECT_TRUE(held.quietFrom.empty());

    // An arrow (state 2) turns back into 1 at the signal step; the chime that
    // was sounding stops at once.
    FakeSoundPlayer player;
    SignalSettings signal = Signal(1);
    TimeSignal ts(signal, player);
    std::int16_t adjusting = 0;
    ts.Step(civil::FromSeconds(civil::ToSeconds(2025, 4, 1, 15, 0, 0)), adjusting);
    ts.Play();
    EXPECT_EQ(ts.counters.ChimeA, 2);
    adjusting = 2;
    ts.Step(civil::FromSeconds(civil::ToSeconds(2025, 4, 1, 15, 0, 1)), adjusting);
    EXPECT_EQ(adjusting, 1);
    EXPECT_EQ(ts.counters.ChimeA, 0);
    EXPECT_EQ(ts.counters.ChimeB, 0);
}

TEST(TimeSignal, CountersStopAtMinusThree) {
    FakeSoundPlayer player;
    SignalSettings signal = Signal(0);
    ChimeCounters c;
    for (int i = 0; i < 10; ++i) ChimePlay(c, signal, player);
    EXPECT_EQ(c.ChimeA, kChimeRest);
    EXPECT_EQ(c.ChimeB, kChimeRest);
    EXPECT_TRUE(player.calls.empty());
}

TEST(EventSounds, EachEventPlaysItsOwnFileAndOnlyExitAndStandbyWait) {
    AppSettings settings;
    for (int i = 0; i < 5; ++i) settings.FuncWav[std::size_t(i)] = QStringLiteral("/s/%1.wav").arg(i + 1);
    FakeSoundPlayer player;
    EventSounds events(settings, player);
    events.Start();
    events.Exit();
    events.Standby();
    EXPECT_TRUE(events.Resume());
    events.TimeAdjust();
    ASSERT_EQ(player.calls.size(), 5u);
    const bool waits[] = {false, true, true, false, false};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(player.calls[std::size_t(i)].file, settings.FuncWav[std::size_t(i)]);
        EXPECT_EQ(player.calls[std::size_t(i)].waited, waits[i]) << i;
        if (waits[i]) {
            EXPECT_GT(player.calls[std::size_t(i)].limitMs, 0);
        }
    }
    EXPECT_FALSE(events.Play(0, false));
    EXPECT_FALSE(events.Play(6, false));
}

TEST(EventSounds, ResumeRetriesABrokenSoundOnlyAFewTimes) {
    AppSettings settings;
    FakeSoundPlayer player;
    EventSounds events(settings, player);
    // No resume sound set: nothing to retry, the alarm check may go on.
    EXPECT_TRUE(events.Resume());
    EXPECT_TRUE(player.calls.empty());

    settings.FuncWav[3] = QStringLiteral("/s/resume.wav");
    player.startResult = false;
    int retries = 0;
    while (!events.Resume() && retries < 100) ++retries;
    EXPECT_EQ(retries, EventSounds::kResumeRetries);
    // A sound that plays again resets the count.
    player.startResult = true;
    EXPECT_TRUE(events.Resume());
}

}  // namespace
