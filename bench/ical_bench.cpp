// Cost of the iCalendar export of a large alarm table with three years of
// the holiday file's days, and of importing it again.
#include "alarm/alarm_entry.h"
#include "calendar/holiday_days.h"
#include "calendar/holiday_file.h"
#include "ical/ics_export.h"
#include "ical/ics_import.h"

#include <benchmark/benchmark.h>

namespace {

// Times an iCalendar export of 10,000 varied alarms together with holiday days, and the import of
// that same output. Both benchmarks take their input from one fixture, which ties table, holiday
// calendar and random source together. The fixed moment serves as both schedule time and export
// stamp, so neither depends on the day of the run.
const std::int64_t kNow = civil::ToSeconds(2027, 4, 27, 10, 0, 0);

// Alarm k of a mixed table: every kind, month code, weekday rule and holiday rule in turn.
AlarmTable MixedTable(int count) {
    AlarmTable t;
    t.Allocate(count);
    for (int k = 0; k < count; ++k) {
        AlarmEntry& e = t.entries[static_cast<std::size_t>(k)];
        e.ON = AlarmOnEnabled;
        e.Type = k % 5;
        e.Hour = static_cast<std::int16_t>(k % 25 - 1);
        e.Minute = static_cast<std::int16_t>(k % 60);
        e.Month = static_cast<std::int16_t>(k % 21 - 8);
        e.Day = static_cast<std::int16_t>(k % 29);
        // Two entries in seven can carry a weekday rule, and it then equals Type: k = 8 gives 3,
        // while k = 9 gives 0.
        e.WeekdayRule = k % 7 < 2 ? k % 5 : 0;
        e.Week = static_cast<std::int16_t>(k % 127 + 1);
        e.RelTarget = static_cast<std::int16_t>(std::max(1, k - 2) % count);
        e.RelUnit = static_cast<std::int16_t>(k % 6);
        e.RandomUnit = static_cast<std::int16_t>(k % 5);
        // Only multiples of three can carry a holiday rule: k = 6 gives 1, k = 7 gives 0, and k =
        // 15 also gives 0.
        e.Holiday = static_cast<std::int16_t>(k % 3 == 0 ? k % 5 : 0);
        e.MES = QStringLiteral("アラーム %1").arg(k);
    }
    return t;
}

// The export input points at the fixture's own members, so the fixture must outlive its use and
// must not be copied, or the copy would point into the old one.
struct Fixture {
    AlarmTable table = MixedTable(10000);
    HolidayCalendar calendar;
    AlarmRandom random;
    IcsExportInput in;
    Fixture() {
        LoadHolidayFile(QStringLiteral(MARVOLIN_SOURCE_DIR "/res/MarvolinJapanCalendar.ini"), calendar);
        in.table = &table;
        in.schedule.ClockSeconds = kNow;
        in.schedule.random = &random;
        // Must come after the file is loaded, since the days are built from the calendar as it
        // stands here.
        in.schedule.holidays = std::make_shared<const HolidayDays>(calendar);
        in.calendar = &calendar;
        in.fromYear = 2027;
        in.toYear = 2029;
        in.stampUtcSeconds = kNow;
    }
};

void BM_ExportIcs10000(benchmark::State& state) {
    Fixture f;
    std::size_t bytes = 0;
    for (auto _ : state) bytes = ExportIcs(f.in).size();
    state.SetLabel("target < 2 s");
    // Size of the last export in millions of bytes; each pass exports the same input.
    state.counters["MB"] = static_cast<double>(bytes) / 1e6;
}
BENCHMARK(BM_ExportIcs10000)->Unit(benchmark::kMillisecond);

void BM_ImportIcs10000(benchmark::State& state) {
    Fixture f;
    // Made once outside the loop, so only the import is timed.
    const QByteArray ics = ExportIcs(f.in);
    IcsImportOptions options;
    options.schedule = f.in.schedule;
    for (auto _ : state) {
        // Each pass imports into a new table, so alarms added earlier cannot pile up; allocating
        // it is part of the time.
        AlarmTable fresh;
        fresh.Allocate(100);
        benchmark::DoNotOptimize(ImportIcs(ics, fresh, options).added);
    }
}
BENCHMARK(BM_ImportIcs10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
