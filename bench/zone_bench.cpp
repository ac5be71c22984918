// Speed of the world clock's zone work: the local time of an entry (done for
// every row once a minute and for every zone-set alarm) and the start-up load
// of the system's zones.
#include "platform/system_clock.h"
#include "platform/system_zones.h"
#include "zone/system_zone_table.h"
#include "zone/zone_time.h"

#include <benchmark/benchmark.h>

namespace {

const SystemZoneTable& LoadedTable() {
    static const SystemZoneTable table = [] {
        SystemZoneTable t;
        const auto zones = MakeSystemZones();
        const auto clock = MakeRealClock();
        LoadSystemZones(*zones, *clock, 0, 0, t);
        RefreshComputerBias(*clock, t);
        return t;
    }();
    return table;
}

// A zone with daylight saving (New York), over a spread of moments.
void BM_ZoneLocalTime(benchmark::State& state) {
    const SystemZoneTable& t = LoadedTable();
    ZoneEntry e;
    e.ZoneManual = 1;
    for (int p = 0; p < t.count; ++p)
        if (t.entries[static_cast<std::size_t>(t.SortedOrder[static_cast<std::size_t>(p)])].KeyName ==
            QLatin1String("Eastern Standard Time"))
            e.ZoneListIndex = static_cast<std::int16_t>(p);
    std::int64_t base = civil::ToSeconds(2026, 1, 1);
    for (auto _ : state) {
        benchmark::DoNotOptimize(ZoneLocalTime(t, e, base));
        base += 3607;
    }
}
BENCHMARK(BM_ZoneLocalTime);

void BM_LoadSystemZones(benchmark::State& state) {
    const auto zones = MakeSystemZones();
    const auto clock = MakeRealClock();
    for (auto _ : state) {
        SystemZoneTable t;
        LoadSystemZones(*zones, *clock, 0, 0, t);
        benchmark::DoNotOptimize(t.count);
    }
}
BENCHMARK(BM_LoadSystemZones)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
