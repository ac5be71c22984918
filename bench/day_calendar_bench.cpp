// One full paint of the day calendar's page (a holiday, with the old-calendar
// line, on the default paper) at the default 295 x 295 and at 1000 x 1000.
#include "app/clock_time_base.h"
#include "app/ui/app_context.h"
#include "calendar/holiday_file.h"
#include "calendar/ui/day_calendar_window.h"
#include "platform/gui/font_substitution.h"
#include "platform/system_clock.h"
#include "widget_bench_main.h"

#include <QImage>
#include <QPainter>

namespace {

// Draws the day calendar's page into an image, without showing the window or running the event
// loop. BenchClock supplies a fixed moment, from which ComputeClockTime fills the model's clock
// state before the window is built. Its UTC time lies nine hours behind local time, in line with
// the bias of -540 minutes.
class BenchClock : public SystemClock {
public:
    std::int64_t local = civil::ToSeconds(2026, 5, 5, 9, 0, 0);
    civil::SystemTime LocalTime() const override { return civil::FromSeconds(local); }
    civil::SystemTime UtcTime() const override { return civil::FromSeconds(local - 9 * 3600); }
    int CurrentBiasMinutes() const override { return -540; }
};

void BM_DayCalendarPaint(benchmark::State& state) {
    InstallFontSubstitutions();
    Model model;
    BenchClock clock;
    AppContext ctx(model, clock);
    LoadHolidayFile(QStringLiteral(MARVOLIN_SOURCE_DIR "/res/MarvolinJapanCalendar.ini"), model.holidays);
    ComputeClockTime(model.clock, model.settings, clock.local);
    const int side = static_cast<int>(state.range(0));
    // Must precede the window's construction, since the target image takes its size from the
    // window.
    model.settings.DayInfo.DayInfoXSize = model.settings.DayInfo.DayInfoYSize = static_cast<std::int16_t>(side);
    model.settings.DayInfo.DayInfoSetting = 0x100;
    DayCalendarWindow window(ctx);
    // The window lives on the stack, so Qt must not delete it on close.
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    QImage target(window.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter p(&target);
        window.Render(p);
        p.end();
        benchmark::DoNotOptimize(target.constBits());
    }
}
BENCHMARK(BM_DayCalendarPaint)->Arg(295)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return RunWidgetBenchmarks(argc, argv); }
