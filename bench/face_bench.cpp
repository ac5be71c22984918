// Speed of the clock face, the program's hot path (two paints a second for
// days): a paint in the same second, a per-second paint with the second hand,
// and full redraws with the dial at the default and the largest size.
#include "face/ui/clock_painter.h"
#include "platform/civil_time.h"
#include "store/app_settings.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

civil::SystemTime At(std::int64_t seconds) { return civil::FromSeconds(seconds); }
const std::int64_t kStart = civil::ToSeconds(2026, 1, 5, 14, 7, 9);

AppSettings Sized(int w, int h) {
    AppSettings s;
    s.xSize = w;
    s.ySize = h;
    return s;
}

// The clock second did not change: nothing is drawn or copied.
void BM_PaintSameSecond(benchmark::State& state) {
    const AppSettings s = Sized(290, 260);
    ClockPainter painter(s);
    painter.Paint(At(kStart));
    for (auto _ : state) benchmark::DoNotOptimize(painter.Paint(At(kStart)));
}
BENCHMARK(BM_PaintSameSecond);

// A new second within the minute: the second buffer, the second hand, the
// text and the colour-art rim (the default face).
void BM_PaintNextSecond(benchmark::State& state) {
    const AppSettings s = Sized(290, 260);
    ClockPainter painter(s);
    std::int64_t t = kStart - kStart % 60;
    painter.Paint(At(t));
    for (auto _ : state) {
        ++t;
        if (t % 60 == 0) {  // keep the dial out of the measurement
            state.PauseTiming();
            painter.Paint(At(t));
            ++t;
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(painter.Paint(At(t)));
    }
}
BENCHMARK(BM_PaintNextSecond);

// A full redraw with the dial, at the default size and at the largest window.
void BM_FullRedraw(benchmark::State& state) {
    const AppSettings s = Sized(static_cast<int>(state.range(0)), static_cast<int>(state.range(0) == 290 ? 260 : 2000));
    ClockPainter painter(s);
    painter.Paint(At(kStart));
    for (auto _ : state) {
        painter.Invalidate();
        benchmark::DoNotOptimize(painter.Paint(At(kStart)));
    }
}
BENCHMARK(BM_FullRedraw)->Arg(290)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
