// Speed of the clock face, the program's hot path (two paints a second for
// days): a paint in the same second, a per-second paint with the second hand,
// and full redraws with the dial at the default and the largest size.
#include "widget_bench_main.h"
#include "face/face_geometry.h"
#include "face/hand_outline.h"
#include "face/ui/clock_painter.h"
#include "face/ui/polygon_fill.h"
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
// text and (first argument 1, the default face) the colour-art rim. With the
// second argument 1 the caches are emptied before each paint, as a running
// clock finds them after a second of sleep, when most of a paint's time goes
// to fetching what it touches.
void BM_PaintNextSecond(benchmark::State& state) {
    AppSettings s = Sized(290, 260);
    if (state.range(0) == 0) s.ColorArt = 0;
    const bool cold = state.range(1) != 0;
    ClockPainter painter(s);
    // Seconds 1..59 of one minute over and over: every paint shows a new
    // second, none a new minute, so the dial stays out of the measurement.
    const std::int64_t minute = kStart - kStart % 60;
    painter.Paint(At(minute));
    std::vector<std::uint64_t> other(cold ? std::size_t(64) << 17 : 0);  // 64 MB, beyond the last-level cache
    std::uint64_t sink = 0;
    int second = 0;
    for (auto _ : state) {
        if (cold) {
            state.PauseTiming();
            for (std::size_t i = 0; i < other.size(); i += 8) sink += ++other[i];
            state.ResumeTiming();
        }
        second = second % 59 + 1;
        benchmark::DoNotOptimize(painter.Paint(At(minute + second)));
    }
    benchmark::DoNotOptimize(sink);
}
BENCHMARK(BM_PaintNextSecond)
    ->ArgNames({"art", "cold"})
    ->Args({1, 0})
    ->Args({0, 0})
    ->Args({1, 1})
    ->Args({0, 1})
    ->Unit(benchmark::kMicrosecond);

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

// The second hand's body filled at each of the 60 positions in turn, into
// a face-sized image (the polygon filler alone).
void BM_FillSecondHand(benchmark::State& state) {
    const AppSettings s = Sized(290, 260);
    const face::FaceMetrics m = face::BuildFaceMetrics(290, 260, s);
    const face::HandSpec dims = face::HandSpecFor(face::Hand::Second, s);
    std::vector<QPolygonF> hands;
    for (int sec = 0; sec < 60; ++sec) {
        QPolygonF poly;
        for (const face::PointF& q : face::HandOutline(dims.shape, dims.front, dims.back, dims.width, m.scale[sec]).points)
            poly << QPointF(q.x + 145, q.y + 130);
        hands.push_back(poly);
    }
    QImage image(290, 260, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(192, 255, 192));
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(face::FillPolygon(image, hands[i], qRgba(200, 0, 0, 190)));
        i = (i + 1) % hands.size();
    }
}
BENCHMARK(BM_FillSecondHand)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return RunWidgetBenchmarks(argc, argv); }
