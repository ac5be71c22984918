// Cost of the alarm computations that run every clock minute and of the
// settings-file section with a large alarm table.
#include "alarm/alarm_schedule.h"
#include "alarm/alarm_section.h"
#include "alarm/alarm_store.h"
#include "calendar/holiday_days.h"
#include "calendar/holiday_file.h"
#include "platform/sqlite_registry.h"
#include "platform/profile_file.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Builds synthetic alarm tables and times work on them: finding one alarm's next ring, finding the
// next alarm of a whole table, and moving a table through a settings file or an SQLite store.
// Tables, files and stores are prepared before the timed loop, so each figure covers the loop body
// alone. Every schedule context starts from this one fixed moment instead of the real clock, which
// keeps the schedule's starting point the same from run to run.
const std::int64_t kNow = civil::ToSeconds(2025, 5, 5, 6, 30, 15);

// Alarm k of a mixed table: every kind, month code and weekday rule in turn.
AlarmEntry Mixed(int k, int count) {
    // The fields cycle with different periods, so neighbouring entries differ. Type, WeekdayRule
    // and RandomUnit all use k % 5 and so are equal within an entry.
    AlarmEntry e;
    e.ON = AlarmOnEnabled;
    e.Type = k % 5;
    // Hours run from -1 to 23 and months from -8 to 12: k = 0 gives hour -1 and month -8, k = 20
    // gives hour 19 and month 12.
    e.Hour = static_cast<std::int16_t>(k % 25 - 1);
    e.Minute = static_cast<std::int16_t>(k % 60);
    e.Month = static_cast<std::int16_t>(k % 21 - 8);
    e.Day = static_cast<std::int16_t>(k % 29);
    e.WeekdayRule = k % 5;
    // Stays within 1 to 127 and is never 0: k = 126 gives 127 and k = 127 starts again at 1.
    e.Week = static_cast<std::int16_t>(k % 127 + 1);
    // A relative alarm follows the date alarm just before it.
    e.RelTarget = static_cast<std::int16_t>(std::max(1, k - 2) % count);
    e.RelUnit = static_cast<std::int16_t>(k % 6);
    e.RandomUnit = static_cast<std::int16_t>(k % 5);
    e.MES = QStringLiteral("アラーム %1\r\n二行目").arg(k);
    e.File = QStringLiteral("/home/user/Music/alarm%1.wav").arg(k);
    return e;
}

// The result depends on count alone, so benchmarks asking for 10,000 alarms work on equal tables.
AlarmTable MixedTable(int count) {
    AlarmTable t;
    t.Allocate(count);
    for (int k = 0; k < count; ++k) t.entries[static_cast<std::size_t>(k)] = Mixed(k, count);
    return t;
}

void BM_NextRingTime(benchmark::State& state) {
    const int type = static_cast<int>(state.range(0));
    AlarmTable t = MixedTable(200);
    std::vector<int> of;
    // Collects the indexes of the wanted type, 40 of the 200 for each type from 0 to 4.
    for (int k = 0; k < t.Count(); ++k)
        if (t.entries[static_cast<std::size_t>(k)].Type == type) of.push_back(k);
    AlarmRandom random;
    ScheduleContext ctx;
    ctx.ClockSeconds = kNow;
    ctx.random = &random;
    std::size_t n = 0;
    // Walks the collected indexes round and round, so the time is an average over 40 differently
    // set alarms. The remainder needs a non-empty list.
    for (auto _ : state) benchmark::DoNotOptimize(NextRingTime(t, of[n++ % of.size()], ctx));
}
// The range has to match the k % 5 in Mixed; a type of 5 would find no alarm and divide by zero.
BENCHMARK(BM_NextRingTime)->DenseRange(0, 4)->ArgName("type");

void BM_FindNextAlarm10000(benchmark::State& state) {
    const AlarmTable t = MixedTable(10000);
    AlarmRandom random;
    ScheduleContext ctx;
    ctx.ClockSeconds = kNow;
    ctx.random = &random;
    for (auto _ : state) benchmark::DoNotOptimize(FindNextAlarm(t, ctx));
    state.SetLabel("target < 2 ms");
}
BENCHMARK(BM_FindNextAlarm10000)->Unit(benchmark::kMillisecond);

// The same table with every other alarm kept off holidays (rule 1), against
// the shipped holiday file, at a moment near a holiday (2025-05-05 こどもの日).
void BM_FindNextAlarm10000HolidayRules(benchmark::State& state) {
    AlarmTable t = MixedTable(10000);
    // Even indexes get the rule, 5,000 of the 10,000.
    for (int k = 0; k < t.Count(); k += 2) t.entries[static_cast<std::size_t>(k)].Holiday = 1;
    HolidayCalendar calendar;
    LoadHolidayFile(QStringLiteral(MARVOLIN_SOURCE_DIR "/res/MarvolinJapanCalendar.ini"), calendar);
    AlarmRandom random;
    ScheduleContext ctx;
    ctx.ClockSeconds = kNow;
    ctx.random = &random;
    // Built once before the loop, so neither reading the holiday file nor preparing its days
    // counts in the time.
    ctx.holidays = std::make_shared<const HolidayDays>(calendar);
    for (auto _ : state) benchmark::DoNotOptimize(FindNextAlarm(t, ctx));
    state.SetLabel("target < 2x BM_FindNextAlarm10000");
}
BENCHMARK(BM_FindNextAlarm10000HolidayRules)->Unit(benchmark::kMillisecond);

void BM_SaveAlarmSection10000(benchmark::State& state) {
    AlarmStoreData data;
    data.table = MixedTable(10000);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("alarms.ini"));
    for (auto _ : state) {
        // The first pass finds no file; later passes load what the previous one saved and write
        // the section over it.
        ProfileFile f = ProfileFile::Load(path);
        WriteAlarmSection(f, data, 5, {}, nullptr);
        benchmark::DoNotOptimize(f.SaveAs(path));
    }
    state.SetLabel("target < 1 s");
}
BENCHMARK(BM_SaveAlarmSection10000)->Unit(benchmark::kMillisecond);

void BM_LoadAlarmSection10000(benchmark::State& state) {
    AlarmStoreData data;
    data.table = MixedTable(10000);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("alarms.ini"));
    {
        // Writes the input once; the loop then only reads it.
        ProfileFile f;
        WriteAlarmSection(f, data, 5, {}, nullptr);
        f.SaveAs(path);
    }
    AlarmRandom random;
    ScheduleContext ctx;
    ctx.ClockSeconds = kNow;
    ctx.random = &random;
    for (auto _ : state) {
        const ProfileFile f = ProfileFile::Load(path);
        // A fresh target for each pass, so no alarms carry over from the pass before.
        AlarmStoreData back;
        std::int32_t flag = 0;
        ReadAlarmSection(f, back, flag, {}, nullptr, ctx);
        benchmark::DoNotOptimize(back.table.entries.data());
    }
    state.SetLabel("target < 1 s");
}
BENCHMARK(BM_LoadAlarmSection10000)->Unit(benchmark::kMillisecond);

// The alarm table of the profile's store, as the clock and --alarms read it
// at start: every alarm's values in one pass of one read group.
void BM_ReadAlarmStore10000(benchmark::State& state) {
    QTemporaryDir dir;
    // Declared after the directory, so the store is destroyed before the directory is removed. It
    // stays open throughout, which keeps the opening out of the time.
    const std::unique_ptr<Registry> store = OpenSqliteRegistry(dir.filePath(QStringLiteral("settings.sqlite")));
    {
        // The block ends the write batch before the first read is timed.
        RegistryBatch batch(*store);
        WriteAlarmKey(*store, MixedTable(10000));
    }
    AlarmRandom random;
    ScheduleContext ctx;
    ctx.ClockSeconds = kNow;
    ctx.random = &random;
    for (auto _ : state) {
        AlarmTable table;
        ReadAlarmKey(*store, table, ctx);
        benchmark::DoNotOptimize(table.entries.data());
    }
}
BENCHMARK(BM_ReadAlarmStore10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
