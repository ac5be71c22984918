// Costs of the clock's own work: one paint's time base and fixed-order steps,
// a whole tick of the main window with the face painted (offscreen), the
// timer switch of the command line and the folder-token form of a path.
#include "widget_bench_main.h"
#include "app/command_line.h"
#include "app/paint_steps.h"
#include "app/ui/app_context.h"
#include "app/ui/clock_window.h"
#include "platform/known_folders.h"
#include "platform/registry.h"
#include "platform/system_clock.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

class StepClock : public SystemClock {
public:
    mutable std::int64_t local = civil::ToSeconds(2025, 3, 1, 10, 0, 0);
    civil::SystemTime LocalTime() const override { return civil::FromSeconds(local); }
    civil::SystemTime UtcTime() const override { return civil::FromSeconds(local - 32400); }
    int CurrentBiasMinutes() const override { return -540; }
};

void BM_PaintSteps(benchmark::State& state) {
    Model m;
    TickHooks hooks;
    PaintOutputs outputs;
    std::int64_t t = civil::ToSeconds(2025, 3, 1, 10, 0, 0);
    for (auto _ : state) {
        const PaintChanges c = BeginPaint(m, t++);
        FinishPaint(m, c, hooks, outputs);
        benchmark::DoNotOptimize(m.clock.ClockTime);
    }
}
BENCHMARK(BM_PaintSteps);

// Two ticks a second: the one that changes the second paints the face.
void BM_ClockWindowTick(benchmark::State& state) {
    Model m;
    StepClock clock;
    AppContext ctx(m, clock);
    auto store = MakeMemoryRegistry();
    ctx.store = store.get();
    ClockWindow w(ctx);
    w.show();
    w.PaintNow(true);
    for (auto _ : state) {
        ++clock.local;
        w.PaintNow(false);
        w.PaintNow(false);
    }
    m.run.SaveOnExit = false;
}
BENCHMARK(BM_ClockWindowTick)->Unit(benchmark::kMicrosecond);

void BM_TimerSwitch(benchmark::State& state) {
    const QString line = QStringLiteral("/wMesTimer 90 分 --profile /tmp/x");
    for (auto _ : state) benchmark::DoNotOptimize(ParseTimerSwitch(line));
}
BENCHMARK(BM_TimerSwitch);

void BM_PathToFolderToken(benchmark::State& state) {
    const auto folders = MakeSystemKnownFolders();
    const QString path = QStringLiteral("/usr/share/sounds/freedesktop/stereo/bell.oga");
    for (auto _ : state) benchmark::DoNotOptimize(PathToFolderToken(path, *folders));
}
BENCHMARK(BM_PathToFolderToken);

}  // namespace

int main(int argc, char** argv) { return RunWidgetBenchmarks(argc, argv); }
