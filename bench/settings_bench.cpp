// The settings dialog on the offscreen platform: opening it with its first
// page (made, laid out, shown and painted), and one page switch with the new
// page painted.
#include "widget_bench_main.h"
#include "app/ui/app_context.h"
#include "platform/system_clock.h"
#include "settings/ui/settings_dialog.h"
#include "settings/ui/settings_page.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

class FixedClock : public SystemClock {
public:
    civil::SystemTime LocalTime() const override { return civil::FromSeconds(civil::ToSeconds(2026, 1, 2, 3, 4, 5)); }
    civil::SystemTime UtcTime() const override { return LocalTime(); }
    int CurrentBiasMinutes() const override { return -540; }
};

void BM_OpenSettingsDialog(benchmark::State& state) {
    Model m;
    FixedClock clock;
    AppContext ctx(m, clock);
    for (auto _ : state) {
        SettingsDialog d(ctx, 0, nullptr);
        d.show();
        d.repaint();
        QApplication::processEvents();
        benchmark::DoNotOptimize(d.Page());
    }
}
BENCHMARK(BM_OpenSettingsDialog)->Unit(benchmark::kMillisecond);

// Alternates between the clock's own pages; the animation is off, as its
// time is the user's choice.
void BM_SwitchSettingsPage(benchmark::State& state) {
    Model m;
    m.settings.AnimateWindow = 0;
    FixedClock clock;
    AppContext ctx(m, clock);
    SettingsDialog d(ctx, 0, nullptr);
    d.show();
    QApplication::processEvents();
    const int pages[] = {0, 3, 6, 7, 15};
    int i = 0;
    for (auto _ : state) {
        d.ShowSlot(pages[++i % 5]);
        d.repaint();
        QApplication::processEvents();
        benchmark::DoNotOptimize(d.Page());
    }
}
BENCHMARK(BM_SwitchSettingsPage)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunWidgetBenchmarks(argc, argv); }
