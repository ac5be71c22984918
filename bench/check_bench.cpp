// Cost of the alarm check, which runs inside a paint of the clock: a table of
// mixed kinds (100 alarms, and the dialog's limit of 10,000) checked in a
// minute when none rings, and 100 in a minute when all of them ring and move on.
#include "alarm/alarm_check.h"
#include "platform/civil_time.h"

#include <benchmark/benchmark.h>

namespace {

class QuietActions : public AlarmActions {
public:
    void WakeScreenSaver() override {}
    void PlayAlarm(int, const AlarmEntry&, bool) override {}
    int AskQuestion(const PendingMessage&) override { return 7; }
    void PostMessage(int) override {}
    void RunPowerAction(int) override {}
    void WriteNextTime(int) override {}
    QString ZoneName(int) const override { return {}; }
    QString LogonName() const override { return {}; }
};

AlarmTable MixedTable(std::int64_t next, int count = 100) {
    AlarmTable t;
    t.Allocate(count);
    for (int i = 0; i < count; ++i) {
        AlarmEntry& e = t.entries[static_cast<std::size_t>(i)];
        e.ON = AlarmOnEnabled | AlarmOnRingLate;
        e.Type = i % 3 == 0 ? AlarmTypeDate : i % 3 == 1 ? AlarmTypeWeekday : AlarmTypeDaily;
        e.Month = 0;
        e.Day = static_cast<std::int16_t>(1 + i % 28);
        e.Hour = 7;
        e.MES = QStringLiteral("朝の会議");
        e.Next = next;
    }
    return t;
}

void BM_CheckNothingDue(benchmark::State& state) {
    const std::int64_t now = civil::ToSeconds(2026, 1, 5, 6, 0, 0);
    AlarmTable table = MixedTable(now / 60 + 60, static_cast<int>(state.range(0)));
    ScheduleContext ctx;
    ctx.ClockSeconds = now;
    QuietActions actions;
    std::int16_t alarmNo = 0;
    for (auto _ : state) benchmark::DoNotOptimize(CheckAlarms(table, ctx, {}, alarmNo, actions));
}
BENCHMARK(BM_CheckNothingDue)->Arg(100)->Arg(10000)->ArgName("alarms");

void BM_CheckAllRing(benchmark::State& state) {
    const std::int64_t now = civil::ToSeconds(2026, 1, 5, 7, 0, 0);
    QuietActions actions;
    std::int16_t alarmNo = 0;
    ScheduleContext ctx;
    ctx.ClockSeconds = now;
    for (auto _ : state) {
        state.PauseTiming();
        AlarmTable table = MixedTable(now / 60);
        state.ResumeTiming();
        benchmark::DoNotOptimize(CheckAlarms(table, ctx, {}, alarmNo, actions));
    }
}
BENCHMARK(BM_CheckAllRing);

}  // namespace

BENCHMARK_MAIN();
