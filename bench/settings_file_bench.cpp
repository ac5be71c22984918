// Export and import of a profile with 10,000 alarms: the settings-file save
// of every category, and the load with its apply into a fresh SQLite store.
#include "settings/settings_file_job.h"
#include "platform/memory_registry.h"
#include "zone/zone_store.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Times saving a large profile to a settings file and bringing it back into a new store.
// TenThousandAlarms builds the data, and Setup owns the clock, folders and zone table that the
// jobs reach through a SettingsFileEnv. The import benchmark saves the file once, then in each
// pass loads it into a copy and applies that to the live data and the store. The clock is
// constant, with UTC nine hours behind local time.
class FixedClock : public SystemClock {
public:
    civil::SystemTime LocalTime() const override { return civil::FromSeconds(1700000000); }
    civil::SystemTime UtcTime() const override { return civil::FromSeconds(1700000000 - 9 * 3600); }
    int CurrentBiasMinutes() const override { return -540; }
};

SettingsFileData TenThousandAlarms() {
    SettingsFileData d;
    MemoryRegistry empty;
    ReadAlarmKey(empty, d.alarms.table, ScheduleContext{});
    // Every entry starts from the template as the reader leaves it for an empty registry, not from
    // a bare AlarmEntry.
    const AlarmEntry base = d.alarms.table.Template;
    d.alarms.table.Allocate(10000);
    for (int i = 0; i < 10000; ++i) {
        AlarmEntry& e = d.alarms.table.entries[static_cast<std::size_t>(i)];
        e = base;
        e.Hour = static_cast<std::int16_t>(i % 24);
        e.MES = QStringLiteral("アラーム %1\r\n二行目").arg(i);
        e.File = QStringLiteral("/home/user/Music/alarm%1.wav").arg(i % 7);
    }
    d.zones.SetEntries(DefaultZoneEntries());
    d.zones.loaded = true;
    return d;
}

struct Setup {
    FixedClock clock;
    SystemZoneTable zoneTable;
    std::unique_ptr<KnownFolders> folders = MakeFixedKnownFolders({});
    // The result holds raw pointers into this Setup, which must outlive each use of it.
    SettingsFileEnv Env() {
        SettingsFileEnv env;
        env.folders = folders.get();
        env.zoneTable = &zoneTable;
        env.clock = &clock;
        return env;
    }
};

}  // namespace

static void BM_ExportTenThousandAlarms(benchmark::State& state) {
    Setup s;
    QTemporaryDir dir;
    const SettingsFileData data = TenThousandAlarms();
    const SettingsFileJob job{SettingsJobKind::Save, dir.filePath("all.ini"), SettingsCategories::All()};
    for (auto _ : state) {
        // Each pass then writes a new file instead of meeting the last one; in the first there is
        // nothing to remove.
        QFile::remove(job.path);
        benchmark::DoNotOptimize(SaveSettingsFile(job, data, s.Env()));
    }
}
BENCHMARK(BM_ExportTenThousandAlarms)->Unit(benchmark::kMillisecond);

static void BM_ImportTenThousandAlarms(benchmark::State& state) {
    Setup s;
    QTemporaryDir dir;
    const SettingsFileJob save{SettingsJobKind::Save, dir.filePath("all.ini"), SettingsCategories::All()};
    SaveSettingsFile(save, TenThousandAlarms(), s.Env());
    const SettingsFileJob load{SettingsJobKind::Load, save.path, SettingsCategories::All()};
    int round = 0;
    for (auto _ : state) {
        // A new name each time, profile0, profile1 and so on, so that no pass applies its data
        // over an earlier store.
        auto store = OpenProfileStore(dir.filePath(QStringLiteral("profile%1").arg(round++)));
        SettingsFileData live;
        live.zones.SetEntries(DefaultZoneEntries());
        live.zones.loaded = true;
        SettingsFileData copy = live;
        LoadSettingsFile(load, copy, s.Env());
        ApplyLoadedSettings(load, copy, {live.settings, live.alarms, live.zones}, *store, true);
        benchmark::DoNotOptimize(live.alarms.table.Count());
    }
}
BENCHMARK(BM_ImportTenThousandAlarms)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
