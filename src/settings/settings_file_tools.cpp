// The settings-file job from the command line: --export-settings FILE and
// --import-settings FILE, with --categories LIST (default all), for backups
// and scripts. Without a running clock the import goes into the profile's
// store; a running clock of the profile would write its own settings back
// over it, so the import is refused then.
#include "calendar/holiday_days.h"
#include "calendar/holiday_file.h"
#include "settings/settings_file_job.h"
#include "store/store_tools.h"

#include "platform/civil_time.h"
#include "platform/memory_registry.h"
#include "platform/prefetched_zones.h"
#include "platform/single_instance.h"
#include "platform/system_zones.h"
#include "platform/user_file.h"
#include "zone/zone_store.h"
#include "zone/zone_time.h"

#include <QFileInfo>
#include <future>

namespace {

struct ToolSettings {
    std::unique_ptr<Registry> registry;
    std::unique_ptr<SystemZones> systemZones;
    std::unique_ptr<KnownFolders> folders;
    SystemZoneTable zoneTable;
    AlarmRandom random;
    SettingsFileData data;
    ScheduleContext schedule;
};

// Reads everything a settings file can carry, as the clock's start-up does,
// without writing anything back.
void LoadEverything(ToolContext& ctx, ToolSettings& t, bool forWriting) {
    const bool exists = QFileInfo::exists(ctx.StorePath());
    t.registry = exists || forWriting ? OpenProfileStore(ctx.profileDir) : MakeMemoryRegistry();
    const SystemClock& clock = *ctx.clock;
    // The zone table is built beside the reading of the main settings.
    t.systemZones =
        std::make_unique<PrefetchedSystemZones>(MakeSystemZones(ZoneNames::WhenShown), civil::FromSeconds(clock.UtcSeconds()).wYear);
    Registry& r = *t.registry;
    AppSettings& s = t.data.settings;
    LoadSettings(r, clock, s);
    LoadSystemZones(*t.systemZones, clock, s.AdjustOffset(), s.ZoneDisp, t.zoneTable);
    if (r.KeyExists(kZoneStoreKey)) {
        ReadZoneStore(r, t.zoneTable, t.data.zones);
    } else {
        t.data.zones.SetEntries(DefaultZoneEntries());
        t.data.zones.loaded = true;
    }
    RefreshComputerBias(clock, t.zoneTable);
    ResolveZoneKeys(t.zoneTable, t.data.zones);
    UpdateZoneOffsets(t.zoneTable, clock, t.data.zones);
    t.random.SeedFromLocalSeconds(clock.LocalSeconds());
    t.schedule.ClockSeconds = clock.LocalSeconds() + s.AdjustOffset();
    t.schedule.ComputerBias = t.zoneTable.ComputerBias;
    t.schedule.zones = &t.data.zones;
    t.schedule.random = &t.random;
    HolidayCalendar holidays;
    LoadHolidayFile(HolidayFilePath(s.CalendarHolidayFile, ctx.appDir), holidays);
    t.schedule.holidays = std::make_shared<const HolidayDays>(holidays);
    ReadSignalKey(r, t.data.alarms.signal);
    ReadTimerKey(r, t.data.alarms.timer);
    ReadAlarmKey(r, t.data.alarms.table, t.schedule);
    LoadDayCalendarSettings(r, s.DayInfo);
    t.folders = MakeSystemKnownFolders();
}

std::optional<SettingsCategories> Categories(ToolContext& ctx) {
    QString unknown;
    const auto c = ParseCategoryNames(ctx.categories, &unknown);
    if (!c)
        ctx.err << "marvolin: unknown category \"" << unknown << "\" (use size,colours,signal,alarms,timer,"
                << "calendar,daycalendar,worldclock,specific)\n";
    return c;
}

SettingsFileEnv Env(ToolSettings& t, ToolContext& ctx) {
    SettingsFileEnv env;
    env.folders = t.folders.get();
    env.zoneTable = &t.zoneTable;
    env.clock = ctx.clock.get();
    env.schedule = t.schedule;
    return env;
}

}  // namespace

int RunExportSettingsTool(ToolContext& ctx) {
    const auto categories = Categories(ctx);
    if (!categories) return kUsageError;
    ToolSettings t;
    LoadEverything(ctx, t, false);
    const SettingsFileJob job{SettingsJobKind::Save, QFileInfo(ctx.args.value(0)).absoluteFilePath(), *categories};
    const SettingsFileOutcome r = SaveSettingsFile(job, t.data, Env(t, ctx));
    if (!r.ok) {
        ctx.err << "marvolin: " << r.error << "\n";
        return 1;
    }
    ctx.out << r.message << "\n";
    return 0;
}

int RunImportSettingsTool(ToolContext& ctx) {
    const auto categories = Categories(ctx);
    if (!categories) return kUsageError;
    const QString path = QFileInfo(ctx.args.value(0)).absoluteFilePath();
    if (const UserFileRead probe = ProbeUserFile(path); !probe.ok()) {
        ctx.err << "marvolin: cannot read " << path << ": " << probe.Reason() << "\n";
        return 1;
    }
    // A running clock of the profile loads the file itself, as its
    // settings-file dialog would (loading into the store behind its back
    // would be overwritten by its exit save).
    InstanceRequest handOver;
    handOver.kind = InstanceRequest::LoadSettingsFile;
    handOver.value = CategoryBits(*categories);
    handOver.path = path;
    const SingleInstance::Delivery delivery = SingleInstance(ctx.profileDir).SendToRunning(handOver);
    if (delivery == SingleInstance::Delivery::Sent) {
        ctx.out << "marvolin: the running clock loads " << path << "\n";
        return 0;
    }
    if (delivery == SingleInstance::Delivery::NotTaken) {
        ctx.err << "marvolin: a clock is running with the profile " << ctx.profileDir
                << " but did not take the file; load it from its menu (設定の読み込みと保存...)\n";
        return 1;
    }
    // The file is read and parsed beside the reading of the store.
    auto parsed = std::async(std::launch::async, [path] { return ProfileFile::Load(path); });
    ToolSettings t;
    LoadEverything(ctx, t, true);
    if (!RefuseUnkeptStore(ctx, *t.registry)) return 1;
    const SettingsFileJob job{SettingsJobKind::Load, path, *categories};
    SettingsFileData loaded = t.data;
    SettingsFileEnv env = Env(t, ctx);
    env.readFile = [&parsed](const QString&) { return parsed.get(); };
    // A large file's text and key tables are let go on a thread of their
    // own while the store is written (the wait is at the return).
    std::future<void> letGo;
    env.releaseFile = [&letGo](ProfileFile&& file) {
        letGo = std::async(std::launch::async, [f = std::move(file)]() mutable { f = ProfileFile(); });
    };
    const SettingsFileOutcome r = LoadSettingsFile(job, loaded, env);
    if (!r.ok) {
        ctx.err << "marvolin: " << r.error << "\n";
        return 1;
    }
    const SettingsFileJob applied{SettingsJobKind::Load, path, r.loaded};
    if (!ApplyLoadedSettings(applied, loaded, {t.data.settings, t.data.alarms, t.data.zones}, *t.registry, true).stored) {
        ctx.err << "marvolin: the settings store " << ctx.StorePath()
                << " could not be written (is the disk full?); nothing of " << path << " was kept\n";
        return 1;
    }
    ctx.out << r.message << "\n";
    return 0;
}
