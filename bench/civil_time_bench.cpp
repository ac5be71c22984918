// Cost of the civil-date conversions that every paint and alarm computation uses.
#include "platform/civil_time.h"

#include <benchmark/benchmark.h>

static void BM_FromSeconds(benchmark::State& state) {
    std::int64_t s = civil::ToSeconds(2026, 12, 18, 12, 0, 0);
    for (auto _ : state) benchmark::DoNotOptimize(civil::FromSeconds(s++));
}
BENCHMARK(BM_FromSeconds);

BENCHMARK_MAIN();
