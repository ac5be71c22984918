// Speed of the calendar logic: marking a calendar window's 37-day grid with
// the shipped holiday file, the month listing of every month 1900-2050 (the
// work of --month, in-process), and the old-calendar lookup.
#include "calendar/holiday_file.h"
#include "calendar/lunar_date.h"
#include "calendar/mark_days.h"
#include "calendar/month_listing.h"

#include <benchmark/benchmark.h>

namespace {

const HolidayCalendar& Shipped() {
    static const HolidayCalendar calendar = [] {
        HolidayCalendar c;
        LoadHolidayFile(QStringLiteral(MARVOLIN_SOURCE_DIR "/res/MarvolinJapanCalendar.ini"), c);
        return c;
    }();
    return calendar;
}

void BM_MarkDays37(benchmark::State& state) {
    const HolidayCalendar& c = Shipped();
    // May 2026: a grid from Sunday 26 April, with Golden Week inside.
    auto grid = MakeDayRun(2026, 4, 26, 37);
    for (auto _ : state) {
        MarkDays(grid, c);
        benchmark::DoNotOptimize(grid.data());
    }
}
BENCHMARK(BM_MarkDays37);

void BM_MonthListing1900To2050(benchmark::State& state) {
    const HolidayCalendar& c = Shipped();
    for (auto _ : state) {
        qsizetype total = 0;
        for (int y = 1900; y <= 2050; ++y)
            for (int m = 1; m <= 12; ++m) total += MonthListing(y, m, c).size();
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_MonthListing1900To2050)->Unit(benchmark::kMillisecond);

void BM_LunarDate(benchmark::State& state) {
    civil::SystemTime t;
    t.wYear = 2033;
    t.wMonth = 12;
    t.wDay = 22;
    int month, day;
    bool leap;
    for (auto _ : state) benchmark::DoNotOptimize(LunarDate(t, &month, &leap, &day));
}
BENCHMARK(BM_LunarDate);

void BM_LoadHolidayFile(benchmark::State& state) {
    for (auto _ : state) {
        HolidayCalendar c;
        LoadHolidayFile(QStringLiteral(MARVOLIN_SOURCE_DIR "/res/MarvolinJapanCalendar.ini"), c);
        benchmark::DoNotOptimize(c.holidays.size());
    }
}
BENCHMARK(BM_LoadHolidayFile)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
