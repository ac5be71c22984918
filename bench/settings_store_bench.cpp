// SaveSettings of a full record into the SQLite store (one transaction with
// full synchronisation), and the start-up load from it.
#include "store/settings_store.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

class FixedClock : public SystemClock {
public:
    // LoadSettings gets the same moment on every iteration, so the runs stay comparable.
    civil::SystemTime LocalTime() const override { return civil::FromSeconds(1700000000); }
    civil::SystemTime UtcTime() const override { return civil::FromSeconds(1700000000); }
    int CurrentBiasMinutes() const override { return -540; }
};

}  // namespace

static void BM_SaveSettingsFull(benchmark::State& state) {
    // The directory is declared before the store, so it is destroyed after it: the store is closed
    // before its files are removed.
    QTemporaryDir dir;
    auto registry = OpenProfileStore(dir.path());
    AppSettings s;
    int g = 0;
    for (auto _ : state) {
        // The position changes on every round, so no save hands over a record equal to the one
        // before.
        s.xPosi = ++g;
        benchmark::DoNotOptimize(SaveSettings(*registry, s, false, true));
    }
}
BENCHMARK(BM_SaveSettingsFull)->Unit(benchmark::kMillisecond);

static void BM_SaveSettingsExit(benchmark::State& state) {
    QTemporaryDir dir;
    auto registry = OpenProfileStore(dir.path());
    AppSettings s;
    // One full save runs outside the timing, so the loop measures only the call with the last two
    // flags swapped.
    SaveSettings(*registry, s, false, true);
    for (auto _ : state) benchmark::DoNotOptimize(SaveSettings(*registry, s, true, false));
}
BENCHMARK(BM_SaveSettingsExit)->Unit(benchmark::kMillisecond);

static void BM_LoadSettings(benchmark::State& state) {
    QTemporaryDir dir;
    auto registry = OpenProfileStore(dir.path());
    AppSettings saved;
    SaveSettings(*registry, saved, false, true);
    const FixedClock clock;
    for (auto _ : state) {
        // Each round loads into a fresh record, so nothing carries over from the round before.
        AppSettings s;
        LoadSettings(*registry, clock, s);
        LoadDayCalendarSettings(*registry, s.DayInfo);
        benchmark::DoNotOptimize(s);
    }
}
BENCHMARK(BM_LoadSettings)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
