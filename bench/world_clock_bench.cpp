// Speed of the world clock's minute: one refresh of the eight rows (local
// times, texts, bars) and the repaint it causes, for the default places plus
// four more on system zones with daylight saving.
#include "app/clock_time_base.h"
#include "app/ui/app_context.h"
#include "platform/system_clock.h"
#include "platform/system_zones.h"
#include "widget_bench_main.h"
#include "zone/system_zone_table.h"
#include "zone/ui/world_clock_window.h"
#include "zone/zone_store.h"
#include "zone/zone_time.h"

#include <QImage>
#include <QPainter>

namespace {

struct Scene {
    std::unique_ptr<SystemClock> clock = MakeRealClock();
    Model model;
    std::unique_ptr<AppContext> app;
    Scene() {
        const auto zones = MakeSystemZones();
        LoadSystemZones(*zones, *clock, 0, 0, model.systemZones);
        RefreshComputerBias(*clock, model.systemZones);
        std::vector<ZoneEntry> places = DefaultZoneEntries();
        for (int i = 0; i < 4; ++i) places.push_back(places[static_cast<std::size_t>(i)]);
        model.zones.SetEntries(places);
        ResolveZoneKeys(model.systemZones, model.zones);
        UpdateZoneOffsets(model.systemZones, *clock, model.zones);
        ComputeClockTime(model.clock, model.settings, clock->LocalSeconds());
        app = std::make_unique<AppContext>(model, *clock);
    }
};

void BM_WorldClockRefresh(benchmark::State& state) {
    Scene scene;
    WorldClockWindow w(*scene.app, nullptr);
    for (auto _ : state) {
        w.RefreshRows();
        benchmark::DoNotOptimize(w.RowAt(7).text.size());
    }
}
BENCHMARK(BM_WorldClockRefresh)->Unit(benchmark::kMicrosecond);

// The refresh and a full paint of the window into an image.
void BM_WorldClockRefreshAndPaint(benchmark::State& state) {
    Scene scene;
    WorldClockWindow w(*scene.app, nullptr);
    w.resize(320, 220);
    QImage image(w.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        w.RefreshRows();
        w.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_WorldClockRefreshAndPaint)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return RunWidgetBenchmarks(argc, argv); }
