// Speed of the calendar window: the rebuild it does after every alarm check
// (every cell's tooltip and alarm count) and on a month change, with 10,000
// alarms in the table, and its paint, for one month and two side by side.
#include "app/ui/app_context.h"
#include "calendar/holiday_file.h"
#include "calendar/ui/calendar_window.h"
#include "widget_bench_main.h"
#include "zone/zone_fakes.h"

#include <QImage>
#include <QPainter>

namespace {

struct Scene {
    Model model;
    FixedClock clock{civil::ToSeconds(2026, 5, 3, 1, 0), -540};
    AppContext ctx{model, clock};

    explicit Scene(int layout, int strip) {
        LoadHolidayFile(QStringLiteral(MARVOLIN_SOURCE_DIR "/res/MarvolinJapanCalendar.ini"), model.holidays);
        model.clock.ClockSeconds = civil::ToSeconds(2026, 5, 3, 10, 0);
        model.clock.ClockTime = civil::FromSeconds(model.clock.ClockSeconds);
        model.settings.CalendarType = static_cast<std::int16_t>(layout);
        model.settings.CalDisp = WithStripMode(model.settings.CalDisp, strip);
        // 10,000 alarms, a little over a third of them within the two months
        // shown, the others spread over the next years.
        model.alarms.table.Allocate(10000);
        const std::int64_t now = model.clock.ClockSeconds / 60;
        for (int i = 0; i < 10000; ++i) {
            AlarmEntry& e = model.alarms.table.entries[static_cast<std::size_t>(i)];
            e.ON = AlarmOnEnabled;
            e.Next = now + (i % 3 == 0 ? (i * 7919LL) % (60 * 1440) : (i * 104729LL) % (3 * 365 * 1440));
            e.MES = QStringLiteral("アラーム %1 の説明文、少し長めのメッセージです\r\n二行目").arg(i);
        }
    }
};

void BM_CalendarAlarmCheckRebuild(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)), 2);
    CalendarWindow w(scene.ctx, nullptr, true);
    for (auto _ : state) {
        w.Command(752, 0);
        benchmark::DoNotOptimize(w.Tips(0).text[10].size());
    }
}
BENCHMARK(BM_CalendarAlarmCheckRebuild)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_CalendarMonthChange(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)), 2);
    CalendarWindow w(scene.ctx, nullptr, true);
    int step = 1;
    for (auto _ : state) {
        w.Navigate(step);
        step = -step;
        benchmark::DoNotOptimize(w.Month(0).cells[10].holidayMark);
    }
}
BENCHMARK(BM_CalendarMonthChange)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_CalendarPaint(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    CalendarWindow w(scene.ctx, nullptr, true);
    QImage image(w.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        w.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}
// Layouts 0 and 1, strips 2 (alarm bars) and 3 (rokuyō).
BENCHMARK(BM_CalendarPaint)->Args({0, 2})->Args({1, 2})->Args({1, 3})->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return RunWidgetBenchmarks(argc, argv); }
