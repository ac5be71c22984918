// The clock's own time: offset, pause, wrap, the adjustment steps and the
// fixed order of the paint's work around the alarm-check gate.
#include "app/paint_steps.h"
#include "app/time_adjustment.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::int64_t At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) { return civil::ToSeconds(y, mo, d, h, mi, s); }

TEST(ClockTime, OffsetPauseAndWrap) {
    AppSettings s;
    ClockBase c;
    SetAdjustOffset(s, 3600);
    ComputeClockTime(c, s, At(2025, 5, 1, 10, 0, 0));
    EXPECT_EQ(c.ClockSeconds, At(2025, 5, 1, 11, 0, 0));
    EXPECT_EQ(s.EndTimeSeconds(), c.ClockSeconds);
    EXPECT_EQ(c.hourHand, 55);

    // Paused at 11:00:00 for 30 s: the face stands, the offset shrinks by 30 s.
    c.Paused = true;
    ComputeClockTime(c, s, At(2025, 5, 1, 10, 0, 30));
    EXPECT_EQ(c.ClockSeconds, At(2025, 5, 1, 11, 0, 0));
    EXPECT_EQ(s.AdjustOffset(), 3570);
    c.Paused = false;
    ComputeClockTime(c, s, At(2025, 5, 1, 10, 0, 31));
    EXPECT_EQ(c.ClockSeconds, At(2025, 5, 1, 11, 0, 1));  // goes on without a jump

    // One second past 30800-12-31 23:59:59 wraps to 1970.
    SetAdjustOffset(s, civil::ClockLimit - At(2025, 5, 1) + 1);
    ComputeClockTime(c, s, At(2025, 5, 1));
    EXPECT_EQ(c.ClockSeconds, 0);
    EXPECT_EQ(c.ClockTime.wYear, 1970);
    ComputeClockTime(c, s, At(2025, 5, 1, 0, 0, 5));
    EXPECT_EQ(c.ClockSeconds, 5);

    // A damaged offset that points before 1970 starts the clock at 1970.
    SetAdjustOffset(s, -At(2100, 1, 1));
    ComputeClockTime(c, s, At(2025, 5, 1));
    EXPECT_EQ(c.ClockSeconds, 0);
}

TEST(TimeAdjustment, StepsAndTheirLimits) {
    struct Case {
        std::int64_t from;
        AdjustField field;
        int d;
        std::int64_t to;
    } cases[] = {
        {At(2025, 1, 15, 8), AdjustField::Month, -1, At(2024, 12, 15, 8)},
        {At(2025, 1, 31, 8), AdjustField::Month, +1, At(2025, 2, 28, 8)},   // day limited, not rolled over
        {At(2025, 3, 31), AdjustField::Month, +1, At(2025, 4, 30)},
        {At(2024, 2, 28), AdjustField::Year, +1, At(2025, 2, 28)},
        {At(2025, 12, 10), AdjustField::Month, +1, At(2026, 1, 10)},
        {At(30800, 6, 1), AdjustField::Year, +1, At(30800, 6, 1)},           // stays 30800
        {At(30800, 12, 1), AdjustField::Month, +1, At(30800, 12, 1)},        // stays December
        {At(2025, 1, 1), AdjustField::Day, -1, At(2024, 12, 31)},
        {At(2025, 1, 1), AdjustField::Second, -1, At(2024, 12, 31, 23, 59, 59)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        EXPECT_EQ(c.from + AdjustmentChange(c.from, c.field, c.d), c.to);
    }
    EXPECT_EQ(WheelChange(120, false, false), -60);
    EXPECT_EQ(WheelChange(-120, false, true), 86400);  // toward the user with Ctrl: one day forward
    EXPECT_EQ(WheelChange(-120, true, false), 3600);
    EXPECT_EQ(WheelChange(-120, true, true), 60 * 86400);
}

TEST(TimeAdjustment, ChangesGoToOffsetOrFrozenTimeAndStayInRange) {
    AppSettings s;
    ClockBase c;
    ComputeClockTime(c, s, At(2025, 1, 1));
    EXPECT_TRUE(ApplyAdjustment(c, s, 3600));
    EXPECT_EQ(s.AdjustOffset(), 3600);

    c.Paused = true;
    EXPECT_TRUE(ApplyAdjustment(c, s, 60));
    EXPECT_EQ(s.AdjustOffset(), 3600);
    EXPECT_EQ(s.EndTimeSeconds(), At(2025, 1, 1) + 60);
    c.Paused = false;

    c.ClockSeconds = civil::ClockLimit;
    EXPECT_FALSE(ApplyAdjustment(c, s, 1));  // past 30800-12-31 23:59:59: ignored
    c.ClockSeconds = 10;
    EXPECT_FALSE(ApplyAdjustment(c, s, -11));
    EXPECT_EQ(s.AdjustOffset(), 3600);

    ReturnToComputerTime(c, s, At(2025, 1, 2));
    EXPECT_EQ(s.AdjustOffset(), 0);
    EXPECT_EQ(s.EndTimeSeconds(), At(2025, 1, 2));
}

// Records the order in which one paint calls the hooks and outputs.
struct Recorder {
    std::vector<std::string> calls;
    bool quiet = true;
    TickHooks Hooks() {
        TickHooks h;
        h.timerStep = [this](bool second) { calls.push_back(second ? "timer+" : "timer"); };
        h.signalStep = [this](const civil::SystemTime&, std::int16_t&) { calls.push_back("signal"); };
        h.timerEndAction = [this] { calls.push_back("timerEnd"); };
        h.chimePlay = [this] { calls.push_back("chime"); };
        h.chimesQuiet = [this] { return quiet; };
        h.checkAlarms = [this] { calls.push_back("check"); return false; };
        h.findNextAlarm = [this] { calls.push_back("next"); };
        h.playResumeSound = [this] { calls.push_back("resumeSound"); return true; };
        return h;
    }
    PaintOutputs Outputs() {
        PaintOutputs o;
        o.minuteChanged = [this] { calls.push_back("155"); };
        o.reopenCalendars = [this] { calls.push_back("reopenCal"); };
        o.reopenWorldClock = [this] { calls.push_back("reopenWorld"); };
        o.dayChanged = [this] { calls.push_back("651"); };
        o.secondChanged = [this] { calls.push_back("2101"); };
        o.alarmsChecked = [this] { calls.push_back("tooltip"); };
        o.alarmsRecalculated = [this] { calls.push_back("752"); };
        return o;
    }
    std::vector<std::string> Paint(Model& m, std::int64_t local) {
        calls.clear();
        const PaintChanges ch = BeginPaint(m, local);
        FinishPaint(m, ch, Hooks(), Outputs());
        return calls;
    }
};

using Calls = std::vector<std::string>;

TEST(PaintSteps, FirstPaintsRunInTheFixedOrder) {
    Model m;
    Recorder r;
    r.quiet = false;  // the chime counters start at 0: the first check waits
    const std::int64_t t = At(2025, 3, 1, 7, 0, 0);
    EXPECT_EQ(r.Paint(m, t), (Calls{"155", "651", "2101", "timer+", "signal", "timerEnd", "chime"}));
    EXPECT_EQ(m.run.AlarmCheckRequest, 1);
    EXPECT_EQ(m.clock.PreviousSeconds, t);
    // Start-up asks for a forced check after the first paint. Same second: no
    // change notifications; the second paint reopens the calendars.
    m.run.AlarmCheckRequest = 2;
    r.quiet = true;
    EXPECT_EQ(r.Paint(m, t), (Calls{"reopenCal", "timer", "signal", "timerEnd", "check", "next", "tooltip", "752"}));
    EXPECT_EQ(m.run.AlarmCheckRequest, 0);
    EXPECT_EQ(r.Paint(m, t + 1), (Calls{"reopenWorld", "2101", "timer+", "signal", "timerEnd", "chime"}));
    EXPECT_EQ(m.run.OpenCountdown, 0);
    EXPECT_EQ(r.Paint(m, t + 1), (Calls{"timer", "signal", "timerEnd"}));
}

TEST(PaintSteps, AlarmGateWaitsForChimesAdjustmentAndPause) {
    Model m;
    m.run.OpenCountdown = 0;
    Recorder r;
    std::int64_t t = At(2025, 3, 1, 7, 0, 59);
    r.Paint(m, t);
    m.run.AlarmCheckRequest = 0;

    // A chime is sounding: the minute's check stays pending.
    r.quiet = false;
    EXPECT_EQ(r.Paint(m, ++t), (Calls{"155", "2101", "timer+", "signal", "timerEnd", "chime"}));
    EXPECT_EQ(m.run.AlarmCheckRequest, 1);
    r.quiet = true;

    // The adjustment page is open (a spin arrow was just used): still waiting.
    m.clock.adjusting = 2;
    r.Paint(m, ++t);
    EXPECT_EQ(m.clock.adjusting, 1);
    EXPECT_EQ(m.run.AlarmCheckRequest, 1);
    m.clock.adjusting = 0;

    // Alarms and signal paused: none of their steps run; bookkeeping goes on.
    m.run.alarmsPaused = true;
    EXPECT_EQ(r.Paint(m, ++t), (Calls{"2101", "timer+"}));
    EXPECT_EQ(m.clock.PreviousSeconds, t);
    m.run.alarmsPaused = false;

    // The pending request runs; not forced and nothing changed: no 752.
    EXPECT_EQ(r.Paint(m, ++t), (Calls{"2101", "timer+", "signal", "timerEnd", "chime", "check", "next", "tooltip"}));
    EXPECT_EQ(m.run.AlarmCheckRequest, 0);
}

TEST(PaintSteps, ResumeSoundAtTheNinthPaintAndForcedCheckAtTheTenth) {
    Model m;
    m.run.OpenCountdown = 0;
    Recorder r;
    std::int64_t t = At(2025, 3, 1, 7, 0, 10);
    r.Paint(m, t);
    m.run.resumeCountdown = 10;
    int soundAt = 0, checkAt = 0;
    for (int paint = 1; paint <= 12; ++paint) {
        const Calls calls = r.Paint(m, ++t);
        for (const auto& c : calls) {
            if (c == "resumeSound") soundAt = paint;
            if (c == "check" && !checkAt) checkAt = paint;
        }
    }
    EXPECT_EQ(soundAt, 9);
    EXPECT_EQ(checkAt, 10);
}

}  // namespace
