// What a large alarm table costs beside a small one, for the work behind
// --alarms (open the store, read the table, list it), the table's load
// alone, --export-settings (read the store, write the settings file, a new
// one or one that holds alarms already) and --import-settings (read the
// file, store everything in a new store). Each runs for 8 and for 10,000
// alarms; the ratio of the two times is the figure that matters (the whole
// process beside them is measured by tools/measure_alarm_scaling.sh).
#include "alarm/alarm_section.h"
#include "alarm/alarm_store.h"
#include "alarm/alarm_tools.h"
#include "platform/profile_file.h"
#include "platform/sqlite_registry.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

const std::int64_t kNow = civil::ToSeconds(2026, 1, 5, 10, 0, 0);

AlarmTable Table(int count) {
    AlarmTable t;
    t.Allocate(count);
    for (int k = 0; k < count; ++k) {
        AlarmEntry& e = t.entries[static_cast<std::size_t>(k)];
        e.ON = k % 7 ? AlarmOnEnabled : 0;
        e.Type = k % 5;
        e.Month = static_cast<std::int16_t>(k % 12 + 1);
        e.Day = static_cast<std::int16_t>(k % 28 + 1);
        e.Hour = static_cast<std::int16_t>(k % 24);
        e.Minute = static_cast<std::int16_t>(k % 60);
        e.Week = static_cast<std::int16_t>(k % 127 + 1);
        e.MES = QStringLiteral("アラーム %1 目覚まし").arg(k);
        e.File = QStringLiteral("/home/user/Music/alarm%1.wav").arg(k);
    }
    return t;
}

struct Schedule {
    AlarmRandom random;
    ScheduleContext ctx;
    Schedule() {
        ctx.ClockSeconds = kNow;
        ctx.random = &random;
    }
};

// A store file holding the table, made once per size.
QString StoreWith(QTemporaryDir& dir, int count) {
    const QString path = dir.filePath(QStringLiteral("settings.sqlite"));
    const std::unique_ptr<Registry> store = OpenSqliteRegistry(path);
    RegistryBatch batch(*store);
    WriteAlarmKey(*store, Table(count));
    return path;
}

// The table as a start reads it: the store opened, its values in one pass,
// each record by field, and the next rings of alarms stored without one.
AlarmTable ReadStoredTable(const QString& path, const ScheduleContext& ctx) {
    const std::unique_ptr<Registry> store = OpenSqliteRegistry(path);
    AlarmTable table;
    ReadAlarmKey(*store, table, ctx);
    return table;
}

// The table's load alone.
void BM_LoadAlarms(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = StoreWith(dir, static_cast<int>(state.range(0)));
    Schedule s;
    for (auto _ : state) {
        AlarmTable table = ReadStoredTable(path, s.ctx);
        benchmark::DoNotOptimize(table.entries.data());
    }
}
BENCHMARK(BM_LoadAlarms)->Arg(8)->Arg(10000)->ArgName("alarms")->Unit(benchmark::kMillisecond);

void BM_ListAlarms(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = StoreWith(dir, static_cast<int>(state.range(0)));
    Schedule s;
    for (auto _ : state) {
        AlarmTable table = ReadStoredTable(path, s.ctx);
        benchmark::DoNotOptimize(AlarmListing(table, s.ctx, false));
    }
}
BENCHMARK(BM_ListAlarms)->Arg(8)->Arg(10000)->ArgName("alarms")->Unit(benchmark::kMillisecond);

void BM_ExportAlarms(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = StoreWith(dir, static_cast<int>(state.range(0)));
    const QString file = dir.filePath(QStringLiteral("out.ini"));
    Schedule s;
    for (auto _ : state) {
        AlarmStoreData data;
        data.table = ReadStoredTable(path, s.ctx);
        ProfileFile f = ProfileFile::Load(file);
        WriteAlarmSection(f, data, 0, {}, nullptr);
        benchmark::DoNotOptimize(f.Save());
        state.PauseTiming();
        QFile::remove(file);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ExportAlarms)->Arg(8)->Arg(10000)->ArgName("alarms")->Unit(benchmark::kMillisecond);

// The export into a settings file that holds an alarm section already,
// followed by another section: every key is looked for, and new ones go in
// before the blank line that ends the section.
void BM_ExportOverExistingFile(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = StoreWith(dir, static_cast<int>(state.range(0)));
    const QString file = dir.filePath(QStringLiteral("over.ini"));
    QByteArray before;
    {
        AlarmStoreData few;
        few.table = Table(8);
        ProfileFile f = ProfileFile::Load(file);
        WriteAlarmSection(f, few, 0, {}, nullptr);
        f.WriteString(QStringLiteral("TimeZone"), QStringLiteral("ZoneNumber"), QStringLiteral("0"));
        f.SeparateSections();
        before = f.ToBytes();
    }
    Schedule s;
    for (auto _ : state) {
        AlarmStoreData data;
        data.table = ReadStoredTable(path, s.ctx);
        ProfileFile f = ProfileFile::FromBytes(before, file);
        WriteAlarmSection(f, data, 0, {}, nullptr);
        benchmark::DoNotOptimize(f.Save());
    }
}
BENCHMARK(BM_ExportOverExistingFile)->Arg(8)->Arg(10000)->ArgName("alarms")->Unit(benchmark::kMillisecond);

void BM_ImportAlarms(benchmark::State& state) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("in.ini"));
    {
        AlarmStoreData data;
        data.table = Table(static_cast<int>(state.range(0)));
        ProfileFile f = ProfileFile::Load(file);
        WriteAlarmSection(f, data, 0, {}, nullptr);
        f.Save();
    }
    Schedule s;
    int run = 0;
    for (auto _ : state) {
        const ProfileFile f = ProfileFile::Load(file);
        AlarmStoreData data;
        std::int32_t flag = 0;
        ReadAlarmSection(f, data, flag, {}, nullptr, s.ctx);
        const std::unique_ptr<Registry> store =
            OpenSqliteRegistry(dir.filePath(QStringLiteral("store%1.sqlite").arg(run++)));
        benchmark::DoNotOptimize(SaveAlarmStore(*store, data, true));
    }
}
BENCHMARK(BM_ImportAlarms)->Arg(8)->Arg(10000)->ArgName("alarms")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
